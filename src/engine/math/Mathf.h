/*
 * Header-only float and int helpers without state, which the matrix and quaternion code uses for
 * angle conversion and clamping. The clamped variants build on Clamp.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

/// Scalar helpers with the engine's conventions (degrees at the API, radians inside).
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive subnormal float, about 1.4e-45, not the rounding step at 1.0.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // A NaN fails both comparisons and is returned unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    /// Interpolates with t clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works on a falling range: a = 10, b = 0, v = 4 gives -6 / -10 = 0.6. Equal ends give 0
    // instead of dividing by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    /// Equal within max(1e-6 x the larger magnitude, 8 x the smallest positive float).
    static bool Approximately(float a, float b) {
        // The comparison is strict, so the Epsilon term is what makes 0 and 0 compare equal.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning target itself prevents overshoot: from 2 to 10 in steps of 3 gives 5, 8, 10.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace engine
