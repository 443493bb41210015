#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIText.h"

/// The average frame rate over the last half second, as plain state stepped each frame.
class FpsAverage {
public:
    explicit FpsAverage(float interval = 0.5f) : interval_(interval), timeLeft_(interval) {}
    /// One frame of `deltaTime` seconds at `timeScale`; the average when an interval has ended.
    std::optional<float> Step(float deltaTime, float timeScale);

private:
    float interval_;
    float timeLeft_;
    float sum_ = 0.0f;
    int frames_ = 0;
};

/// Shows the frame rate in a text ("FPS: 59.94 ").
class FPSCounter : public engine::Cloneable<FPSCounter> {
public:
    engine::Ref<engine::UIText> text;

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { text = map.Remap(text); }

    /// "FPS: {0:00.00} ": two digits at least before the point, two after.
    static std::string Label(float fps);

private:
    FpsAverage average_;
};
