#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIText.h"

/// The pinch-to-zoom hint shown on level 4; its caption is the localized "How to zoom".
class PinchTutorial : public engine::Cloneable<PinchTutorial> {
public:
    engine::Ref<engine::UIText> text;

    void Awake() override { SetCaption(); }
    void Start() override { SetCaption(); }
    void RemapReferences(const engine::CloneMap& map) override { text = map.Remap(text); }

private:
    void SetCaption();
};
