#pragma once

namespace engine {

/// The frame loop's time values, kept by the engine and read through Time.
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // unscaled seconds since start
    double realtimeSinceStartup = 0.0;
    int frameCount = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

/// The engine's clock readings for the current frame (of the current engine). All values are
/// seconds; scaled values follow timeScale, unscaled and real-time values do not.
class Time {
public:
    /// Seconds the last frame took, scaled (fixedDeltaTime inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled seconds since start, at the start of this frame.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    /// Real seconds since the engine started, read live from the clock.
    static float realtimeSinceStartup();
    static int frameCount();
    static float timeScale();
    /// Values below 0 are refused (logged).
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
