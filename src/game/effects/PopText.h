#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIImage.h"

/// A pop-up word ("Match!") that rises, shrinks and fades, then removes itself.
class PopText : public engine::Cloneable<PopText> {
public:
    static constexpr float PopSeconds = 0.95f;
    static constexpr float StartScale = 1.25f;

    engine::Ref<engine::UIImage> text;

    /// Rises from `fromScreenPos` to `toScreenPos` (screen pixels) and goes.
    void Pop(engine::Vector2 fromScreenPos, engine::Vector2 toScreenPos);
    void RemapReferences(const engine::CloneMap& map) override { text = map.Remap(text); }
};
