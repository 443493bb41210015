/*
 * Interpolates linearly by elapsed over total time, capped at the target: from 0 to 1 over 2
 * seconds, a first step of 0.5 gives 0.25.
 */
#include "engine/ui/Fade.h"

namespace engine {

void Fade::Start(float from, float to, float seconds) {
    from_ = from;
    to_ = to;
    duration_ = seconds > 0.0f ? seconds : 0.0f;
    elapsed_ = 0.0f;
    value_ = duration_ > 0.0f ? from : to;
}

float Fade::Step(float dt) {
    if (!running()) return value_ = to_;
    elapsed_ += dt > 0.0f ? dt : 0.0f;
    float t = elapsed_ >= duration_ ? 1.0f : elapsed_ / duration_;
    value_ = from_ + (to_ - from_) * t;
    return value_;
}

}  // namespace engine
