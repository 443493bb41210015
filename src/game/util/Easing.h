#pragma once

/// Easing curves: the eased fraction (0 at the start, 1 at the end) of `time` seconds out of
/// `duration` seconds.
class Easing {
public:
    static constexpr float HALFPI = 1.57079632679f;

    static float SineInOut(float time, float duration);
    static float SineIn(float time, float duration);
    static float SineOut(float time, float duration);
    static float CircInOut(float t, float duration);
};
