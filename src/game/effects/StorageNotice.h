#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIText.h"

/// A small line at the bottom edge of the screen while stored progress cannot be written (the
/// game goes on in memory and retries at the next change); gone once saves work again. It never
/// takes a touch or stops play.
class StorageNotice : public engine::Cloneable<StorageNotice> {
public:
    /// The text table's id of the line.
    static constexpr std::string_view TextId = "storage.unsaved";

    /// What is shown and hidden (the badge with its text); may be the host's child only, since the
    /// host must stay active to keep watching.
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::UIText> text;

    /// Whether the badge is up.
    bool Showing() const { return badge && badge->activeSelf(); }

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override {
        badge = map.Remap(badge);
        text = map.Remap(text);
    }

private:
    void Follow();
};
