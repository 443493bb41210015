#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"

/// Turns a back-light image slowly about its z axis, a little every frame.
class Rotater : public engine::Cloneable<Rotater> {
public:
    /// Degrees per frame about z.
    static constexpr float DegreesPerFrame = -0.5f;

    engine::Ref<engine::UIImage> backlight;

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { backlight = map.Remap(backlight); }
};
