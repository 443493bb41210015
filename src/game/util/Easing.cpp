/*
 * Maps elapsed time to an eased fraction with sine and circle curves. The functions keep no state
 * and divide by the duration, so it must not be zero.
 */
#include "game/util/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

float Easing::SineInOut(float time, float duration) {
    return -0.5f * (std::cos(engine::Mathf::PI * time / duration) - 1.0f);
}

float Easing::SineIn(float time, float duration) { return 1.0f - std::cos(time / duration * HALFPI); }

float Easing::SineOut(float time, float duration) { return std::sin(time / duration * HALFPI); }

float Easing::CircInOut(float t, float duration) {
    // Outside [0, duration] the circle has no value (NaN): hold the end values instead.
    float u = std::fmin(std::fmax(t / (duration / 2.0f), 0.0f), 2.0f);
    // Two quarter circles meet at the middle: at half the duration u is 1, v is -1 and the result
    // is 0.5 * (0 + 1) = 0.5.
    if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
    float v = u - 2.0f;
    return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
}
