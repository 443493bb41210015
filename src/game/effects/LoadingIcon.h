#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"

/// A spinner that turns in 30° steps while it is active.
class LoadingIcon : public engine::Cloneable<LoadingIcon> {
public:
    static constexpr float StepSeconds = 0.075f;
    static constexpr float StepDegrees = 30.0f;

    engine::Ref<engine::UIImage> image;

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override { image = map.Remap(image); }
};
