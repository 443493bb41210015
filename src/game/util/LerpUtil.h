#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Awaiting one inside another routine: hold it in a local first (`engine::Routine r = Lerp(...);
// co_await r;`). GCC 12 destroys the temporaries of a co_await expression twice, which frees the
// handles a lambda argument captured.

/// The game's timed interpolations: routines that call an action with a fraction from 0 to 1
/// over a duration (seconds of scaled game time), always ending with exactly 1.
class LerpUtil {
public:
    /// Receives the (eased) fraction, clamped to [0, 1].
    using Action = std::function<void(float)>;
    /// Eased fraction of (elapsed, duration), as the Easing functions.
    using Curve = std::function<float(float, float)>;

    /// action(0) now, then action(elapsed / duration) once a frame while elapsed < duration,
    /// then action(1). A duration of 0 or less calls action(1) only.
    static engine::Routine Lerp(float duration, Action action);
    /// As Lerp, stepping at the end of each frame.
    static engine::Routine LateLerp(float duration, Action action);
    /// As Lerp, stepping every `interval` seconds.
    static engine::Routine LerpInterval(float duration, float interval, Action action);
    /// As Lerp with action(curve(elapsed, duration)).
    static engine::Routine CommonLerp(float duration, Action action, Curve curve);
    static engine::Routine LerpSignInOut(float duration, Action action);
    static engine::Routine LerpSineIn(float duration, Action action);
    static engine::Routine LerpSineOut(float duration, Action action);
    static engine::Routine LerpCircInOut(float duration, Action action);

    /// Runs Lerp on `runner` (it ends with the runner).
    static engine::RoutineHandle StartLerp(engine::Component& runner, float duration, Action action);
    /// Calls action after `delay` seconds, on `runner`.
    static engine::RoutineHandle DelayStart(engine::Component& runner, float delay, std::function<void()> action);
    /// Calls action on the next frame, on `runner`.
    static engine::RoutineHandle Delay1FrameStart(engine::Component& runner, std::function<void()> action);
    /// Pulses `button`'s scale from s to s × scaleRate and back, each half in expandDuration / 2
    /// (sine in-out), on `runner`.
    static engine::RoutineHandle ExpandButton(engine::Component& runner, engine::Component& button, float scaleRate,
                                              float expandDuration);
};
