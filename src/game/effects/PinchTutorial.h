#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIText.h"

/// The pinch-to-zoom hint shown on level 4: the localized "How to zoom" and, under it, how (the
/// wheel or two fingers). It goes by itself once the player has zoomed.
class PinchTutorial : public engine::Cloneable<PinchTutorial> {
public:
    engine::Ref<engine::UIText> text;
    engine::Ref<engine::UIText> hint;

    void Awake() override { SetCaption(); }
    void Start() override { SetCaption(); }
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override {
        text = map.Remap(text);
        hint = map.Remap(hint);
    }

private:
    void SetCaption();
    bool dismissed_ = false;
};
