/*
 * Gathers each frame's rate in FpsAverage and rewrites the text only when an interval ends. The
 * result is the mean of the rates, not frames over time: frames of 0.01 and 0.03 seconds average
 * 100 and 33.3 to about 66.7.
 */
#include "game/util/FPSCounter.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"

std::optional<float> FpsAverage::Step(float deltaTime, float timeScale) {
    timeLeft_ -= deltaTime;
    // A zero-length frame (paused clock) would add infinity and poison the average.
    if (deltaTime > 0.0f) sum_ += timeScale / deltaTime;
    // Counted before the division below, so the divisor is at least 1.
    ++frames_;
    if (timeLeft_ > 0.0f) return std::nullopt;
    float fps = sum_ / static_cast<float>(frames_);
    timeLeft_ = interval_;
    sum_ = 0.0f;
    frames_ = 0;
    return fps;
}

void FPSCounter::Update() {
    if (auto fps = average_.Step(engine::Time::deltaTime(), engine::Time::timeScale()); fps && text) {
        text->SetText(Label(*fps));
    }
}

std::string FPSCounter::Label(float fps) {
    char buf[48];
    // Width 5 includes the point and decimals, so 7.5 prints as 07.50.
    std::snprintf(buf, sizeof buf, "FPS: %05.2f ", static_cast<double>(fps));
    return buf;
}
