#pragma once

namespace engine {

/// A value moving linearly from one level to another over a duration, stepped each frame (the
/// alpha of a canvas group fading in or out). Plain state: no clock of its own.
class Fade {
public:
    Fade() = default;
    /// Starts at `from` (now) towards `to`, reached after `seconds` (≤ 0: at once).
    void Start(float from, float to, float seconds);
    /// Advances by dt seconds and returns the new value.
    float Step(float dt);
    float value() const { return value_; }
    bool running() const { return elapsed_ < duration_; }

private:
    float from_ = 0.0f, to_ = 0.0f, value_ = 0.0f;
    float duration_ = 0.0f, elapsed_ = 0.0f;
};

}  // namespace engine
