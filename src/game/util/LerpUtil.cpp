/*
 * Builds the game's timed routines: interpolations, delays and a button pulse. The public
 * functions choose a curve and a step and pass them to the coroutines in the unnamed namespace,
 * which do the waiting. Those returning a Routine must be awaited or started by the caller; those
 * returning a RoutineHandle start it on the given runner.
 */
#include "game/util/LerpUtil.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "game/util/Easing.h"

namespace {

enum class Step {
    Frame,
    EndOfFrame
};

// Parameters by value: the coroutine frame outlives the caller's arguments.
engine::Routine Run(float duration, LerpUtil::Action action, LerpUtil::Curve curve, Step step) {
    // An empty action ends the routine without waiting, so awaiting code goes on at once rather
    // than after the duration.
    if (!action) co_return;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // The loop runs only while elapsed is below duration, so neither division meets a zero
        // duration.
        float f = curve ? curve(elapsed, duration) : elapsed / duration;
        action(engine::Mathf::Clamp01(f));
        // Added before the wait, so it is the current frame's delta. With a duration of 0.25 and
        // frames of 0.1 the action gets 0, 0.4 and 0.8, then the closing 1.
        elapsed += engine::Time::deltaTime();
        if (step == Step::EndOfFrame) {
            co_await engine::EndOfFrame{};
        } else {
            co_await engine::NextFrame{};
        }
    }
    // The loop stops short of the end, so this call is what lands on exactly 1, whatever the frame
    // times or curve.
    action(1.0f);
}

engine::Routine RunInterval(float duration, float interval, LerpUtil::Action action) {
    if (!action) co_return;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        action(engine::Mathf::Clamp01(elapsed / duration));
        if (interval > 0.0f) {
            // Counts the nominal interval, not measured time. For a duration of 1 and an interval
            // of 0.3 the steps are 0, 0.3, 0.6 and 0.9, and the closing 1 comes after about 1.2
            // seconds.
            elapsed += interval;
            co_await engine::Seconds{interval};
        } else {
            // No interval would never advance: step by frames instead of running forever.
            elapsed += engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
    }
    action(1.0f);
}

engine::Routine RunDelayed(float delay, std::function<void()> action) {
    co_await engine::Seconds{delay};
    // Objects the action captured may be gone after the wait, so the action has to check them
    // itself.
    if (action) action();
}

engine::Routine RunNextFrame(std::function<void()> action) {
    co_await engine::NextFrame{};
    if (action) action();
}

engine::Routine RunExpand(engine::Ref<engine::Component> button, float scaleRate, float expandDuration) {
    if (!button) co_return;
    // Read when the routine runs, and the pulse returns to exactly this scale, so the button
    // should be at rest by then. From scale 1 with a rate of 1.2 and a duration of 0.2 it grows to
    // 1.2 in 0.1 seconds and shrinks back in another 0.1.
    const engine::Vector3 from = button->transform().localScale();
    const engine::Vector3 to = from * scaleRate;
    auto scaleTo = [button](engine::Vector3 a, engine::Vector3 b) {
        return [button, a, b](float t) {
            // The button need not be the runner, so it can be destroyed while the routine goes on.
            if (button) button->transform().SetLocalScale(engine::Vector3::Lerp(a, b, t));
        };
    };
    engine::Routine grow = LerpUtil::LerpSignInOut(expandDuration / 2.0f, scaleTo(from, to));
    co_await grow;
    engine::Routine shrink = LerpUtil::LerpSignInOut(expandDuration / 2.0f, scaleTo(to, from));
    co_await shrink;
}

}  // namespace

engine::Routine LerpUtil::Lerp(float duration, Action action) {
    // A null curve makes Run use the plain elapsed / duration.
    return Run(duration, std::move(action), nullptr, Step::Frame);
}

engine::Routine LerpUtil::LateLerp(float duration, Action action) {
    return Run(duration, std::move(action), nullptr, Step::EndOfFrame);
}

engine::Routine LerpUtil::LerpInterval(float duration, float interval, Action action) {
    return RunInterval(duration, interval, std::move(action));
}

engine::Routine LerpUtil::CommonLerp(float duration, Action action, Curve curve) {
    return Run(duration, std::move(action), std::move(curve), Step::Frame);
}

engine::Routine LerpUtil::LerpSignInOut(float duration, Action action) {
    return CommonLerp(duration, std::move(action), &Easing::SineInOut);
}

engine::Routine LerpUtil::LerpSineIn(float duration, Action action) {
    return CommonLerp(duration, std::move(action), &Easing::SineIn);
}

engine::Routine LerpUtil::LerpSineOut(float duration, Action action) {
    return CommonLerp(duration, std::move(action), &Easing::SineOut);
}

engine::Routine LerpUtil::LerpCircInOut(float duration, Action action) {
    return CommonLerp(duration, std::move(action), &Easing::CircInOut);
}

engine::RoutineHandle LerpUtil::StartLerp(engine::Component& runner, float duration, Action action) {
    return runner.StartRoutine(Lerp(duration, std::move(action)));
}

engine::RoutineHandle LerpUtil::DelayStart(engine::Component& runner, float delay, std::function<void()> action) {
    return runner.StartRoutine(RunDelayed(delay, std::move(action)));
}

engine::RoutineHandle LerpUtil::Delay1FrameStart(engine::Component& runner, std::function<void()> action) {
    return runner.StartRoutine(RunNextFrame(std::move(action)));
}

engine::RoutineHandle LerpUtil::ExpandButton(engine::Component& runner, engine::Component& button, float scaleRate,
                                             float expandDuration) {
    return runner.StartRoutine(RunExpand(engine::Ref<engine::Component>(&button), scaleRate, expandDuration));
}
