/*
 * Runs callbacks later or repeatedly as coroutines on a host component. The public methods check
 * their arguments, settle at once the cases that need no waiting, and otherwise pass one of the
 * file's routines to Start, which returns its handle. The routines call their required callbacks
 * unchecked, so the checks in the public methods must stay. An empty handle means that no routine
 * was started: the callback already ran, an argument was unusable or the host was null.
 */
#include "vellum/common/BehaviourExtensions.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

// clang 14 cannot lay out its function-type check data for split coroutine bodies ("Cannot
// represent a difference across sections") when the fuzz build's sanitizers are on; that one
// check is left out of these routines.
#if defined(__clang__)
#define COROUTINE_BODY __attribute__((no_sanitize("function")))
#else
#define COROUTINE_BODY
#endif

namespace Vellum {
namespace {

using engine::Routine;
using Action = BehaviourExtensions::Action;
using Handle = BehaviourExtensions::Handle;

// Kept in double because a float loses sub-frame precision as the time grows; only differences are
// narrowed to float.
double GameNow() { return engine::Time::timeAsDouble(); }

Handle Start(engine::Component* host, Routine routine) {
    if (!host) return {};
    return host->StartRoutine(std::move(routine));
}

// Coroutine parameters are taken by value: the frame outlives the caller's arguments.

COROUTINE_BODY Routine NextFrameThen(Action action) {
    co_await engine::NextFrame{};
    action();
}

COROUTINE_BODY Routine EndOfFrameThen(Action action) {
    co_await engine::EndOfFrame{};
    action();
}

COROUTINE_BODY Routine FixedStepThen(Action action) {
    co_await engine::FixedStep{};
    action();
}

COROUTINE_BODY Routine FramesThen(int frames, Action action) {
    co_await engine::Frames{frames};
    action();
}

enum class After {
    Nothing,
    EndOfFrame,
    FixedStep
};

// The seconds run out first and the chosen phase is awaited after them, so the action comes
// somewhat later than the time given.
COROUTINE_BODY Routine SecondsThen(float seconds, After after, Action action) {
    co_await engine::Seconds{seconds};
    if (after == After::EndOfFrame) co_await engine::EndOfFrame{};
    if (after == After::FixedStep) co_await engine::FixedStep{};
    action();
}

COROUTINE_BODY Routine RealSecondsThen(float seconds, Action action) {
    co_await engine::SecondsRealtime{seconds};
    action();
}

// count is the number of calls already made. With count 1 and times 3 the loop waits and calls
// action(2), then action(3), and ends. A negative times is not met by a count rising from 0 or 1,
// so the loop goes on until the routine is stopped.
COROUTINE_BODY Routine Repeat(float interval, int count, int times, std::function<void(int)> action) {
    while (count != times) {
        co_await engine::Seconds{interval};
        ++count;
        action(count);
    }
}

// The first update comes before any wait and gets 0.
COROUTINE_BODY Routine EveryFrame(std::function<void(float)> update) {
    const double start = GameNow();
    for (;;) {
        update(static_cast<float>(GameNow() - start));
        co_await engine::NextFrame{};
    }
}

// Passes the elapsed time. With 2 seconds started at 10, end is 12: a frame at 11.99 passes 1.99,
// and one at 12.01 skips update and runs finish. The full length may thus never reach update, so
// an end value belongs in finish.
COROUTINE_BODY Routine EveryFrameFor(float seconds, std::function<void(float)> update, Action finish) {
    const double end = GameNow() + seconds;
    for (;;) {
        const double now = GameNow();
        if (now > end) break;
        update(static_cast<float>(seconds - std::max(end - now, 0.0)));
        co_await engine::NextFrame{};
    }
    if (finish) finish();
}

// Unlike EveryFrame this waits before the first update, so that one runs at the end of a frame
// too.
COROUTINE_BODY Routine EveryEndOfFrame(std::function<void(float)> update) {
    const double start = GameNow();
    for (;;) {
        co_await engine::EndOfFrame{};
        update(static_cast<float>(GameNow() - start));
    }
}

// The end is tested after the wait, so when the first frame already passes it, finish runs without
// a single update.
COROUTINE_BODY Routine EveryEndOfFrameFor(float seconds, std::function<void(float)> update, Action finish) {
    const double end = GameNow() + seconds;
    for (;;) {
        co_await engine::EndOfFrame{};
        const double now = GameNow();
        if (now > end) break;
        update(static_cast<float>(seconds - std::max(end - now, 0.0)));
    }
    if (finish) finish();
}

// Fixed-step time advances by one fixed delta per step, whatever the frame rate.
COROUTINE_BODY Routine EveryFixedStep(std::function<void(float)> update) {
    double elapsed = 0.0;
    for (;;) {
        co_await engine::FixedStep{};
        elapsed += engine::Time::fixedDeltaTime();
        update(static_cast<float>(elapsed));
    }
}

// Time is counted in steps, not read from the clock. With steps of 0.02 and 0.05 seconds, update
// gets 0.02 and 0.04, and the third step, at 0.06, runs finish instead.
COROUTINE_BODY Routine EveryFixedStepFor(float seconds, std::function<void(float)> update, Action finish) {
    double elapsed = 0.0;
    for (;;) {
        co_await engine::FixedStep{};
        elapsed += engine::Time::fixedDeltaTime();
        if (elapsed > seconds) break;
        update(static_cast<float>(std::min<double>(elapsed, seconds)));
    }
    if (finish) finish();
}

// With 2 seconds started at 10, updates get cycle 0 until 12. A frame at 12.1 calls finish(1),
// moves end to 14.1 and then calls update(1, 0). The new cycle is measured from that frame, so the
// overshoot is not made up for, and one long frame counts as one cycle however many periods it
// spans.
COROUTINE_BODY Routine Cycles(float seconds, std::function<void(int, float)> update, std::function<void(int)> finish) {
    int cycles = 0;
    double end = GameNow() + seconds;
    for (;;) {
        const double now = GameNow();
        if (now > end) {
            ++cycles;
            if (finish) finish(cycles);
            end = now + seconds;
        }
        update(cycles, static_cast<float>(seconds - std::max(end - now, 0.0)));
        co_await engine::NextFrame{};
    }
}

COROUTINE_BODY Routine WaitFlag(std::function<bool()> flag, Action activated) {
    // Awaited from a local: GCC 12 destroys a temporary built inside co_await twice, which frees
    // a flag's captures (a shared or weak pointer) twice.
    engine::Until until{flag};
    co_await until;
    activated();
}

// The flag is read before the deadline, so a flag that turns true in the frame where the time runs
// out still reports true. The deadline is in game time and cannot pass while that stands still.
COROUTINE_BODY Routine WaitFlagWithTimeout(std::function<bool()> flag, std::function<void(bool)> activated,
                                           float timeout) {
    const double deadline = GameNow() + timeout;
    for (;;) {
        if (flag()) {
            activated(true);
            co_return;
        }
        if (GameNow() > deadline) {
            activated(false);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace

Handle BehaviourExtensions::DoOnNextFrame(engine::Component* host, Action action) {
    if (!action) return {};
    return Start(host, NextFrameThen(std::move(action)));
}

Handle BehaviourExtensions::DoOnEndOfFrame(engine::Component* host, Action action) {
    if (!action) return {};
    return Start(host, EndOfFrameThen(std::move(action)));
}

Handle BehaviourExtensions::DoOnNextFixedUpdate(engine::Component* host, Action action) {
    if (!action) return {};
    return Start(host, FixedStepThen(std::move(action)));
}

Handle BehaviourExtensions::DoAfterFrames(engine::Component* host, int frames, Action action) {
    if (!action) return {};
    // No frame to wait for: the action runs inside this call, and a null host does not matter.
    if (frames <= 0) {
        action();
        return {};
    }
    return Start(host, FramesThen(frames, std::move(action)));
}

Handle BehaviourExtensions::DoAfterSeconds(engine::Component* host, float seconds, Action action) {
    if (!action) return {};
    // Runs before the host is looked at, so a wait of zero or less works with a null host too. The
    // other timed variants do the same.
    if (seconds <= 0.0f) {
        action();
        return {};
    }
    return Start(host, SecondsThen(seconds, After::Nothing, std::move(action)));
}

Handle BehaviourExtensions::DoAfterSecondsOnEndOfFrame(engine::Component* host, float seconds, Action action) {
    if (!action) return {};
    if (seconds <= 0.0f) {
        action();
        return {};
    }
    return Start(host, SecondsThen(seconds, After::EndOfFrame, std::move(action)));
}

Handle BehaviourExtensions::DoAfterSecondsOnFixedUpdate(engine::Component* host, float seconds, Action action) {
    if (!action) return {};
    if (seconds <= 0.0f) {
        action();
        return {};
    }
    return Start(host, SecondsThen(seconds, After::FixedStep, std::move(action)));
}

Handle BehaviourExtensions::DoAfterSecondsRealtime(engine::Component* host, float seconds, Action action) {
    if (!action) return {};
    if (seconds <= 0.0f) {
        action();
        return {};
    }
    return Start(host, RealSecondsThen(seconds, std::move(action)));
}

Handle BehaviourExtensions::DoRepeatedly(engine::Component* host, float interval, std::function<void(int)> action) {
    return DoRepeatedly(host, interval, true, -1, std::move(action));
}

Handle BehaviourExtensions::DoRepeatedly(engine::Component* host, float interval, bool immediate,
                                         std::function<void(int)> action) {
    return DoRepeatedly(host, interval, immediate, -1, std::move(action));
}

Handle BehaviourExtensions::DoRepeatedly(engine::Component* host, float interval, bool immediate, int times,
                                         std::function<void(int)> action) {
    // The host is checked before the immediate call, so a null host means no call at all. A
    // negative times passes and repeats without end.
    if (times == 0 || interval <= 0.0f || !action || !host) return {};
    int count = 0;
    // The immediate call counts towards times: with times 3 it is action(1), made inside this
    // call, and the routine makes the other two.
    if (immediate) {
        count = 1;
        action(1);
        if (count == times) return {};
    }
    return Start(host, Repeat(interval, count, times, std::move(action)));
}

Handle BehaviourExtensions::DoOnEveryUpdate(engine::Component* host, std::function<void(float)> update) {
    if (!update) return {};
    return Start(host, EveryFrame(std::move(update)));
}

Handle BehaviourExtensions::DoOnEveryUpdate(engine::Component* host, float seconds, std::function<void(float)> update,
                                            Action finish) {
    // No time to fill: update is skipped and finish runs inside this call.
    if (seconds <= 0.0f) {
        if (finish) finish();
        return {};
    }
    // Without update only the end matters, so a plain wait does; it starts nothing when finish is
    // missing too.
    if (!update) return DoAfterSeconds(host, seconds, std::move(finish));
    return Start(host, EveryFrameFor(seconds, std::move(update), std::move(finish)));
}

Handle BehaviourExtensions::DoOnEveryEndOfFrame(engine::Component* host, std::function<void(float)> update) {
    if (!update) return {};
    return Start(host, EveryEndOfFrame(std::move(update)));
}

Handle BehaviourExtensions::DoOnEveryEndOfFrame(engine::Component* host, float seconds,
                                                std::function<void(float)> update, Action finish) {
    if (seconds <= 0.0f) {
        if (finish) finish();
        return {};
    }
    // This fallback keeps finish at the end of a frame, as the full routine would.
    if (!update) return DoAfterSecondsOnEndOfFrame(host, seconds, std::move(finish));
    return Start(host, EveryEndOfFrameFor(seconds, std::move(update), std::move(finish)));
}

Handle BehaviourExtensions::DoOnEveryFixedUpdate(engine::Component* host, std::function<void(float)> update) {
    if (!update) return {};
    return Start(host, EveryFixedStep(std::move(update)));
}

Handle BehaviourExtensions::DoOnEveryFixedUpdate(engine::Component* host, float seconds,
                                                 std::function<void(float)> update, Action finish) {
    if (seconds <= 0.0f) {
        if (finish) finish();
        return {};
    }
    // The fallback waits game seconds and then for a fixed step, while the full routine adds up
    // steps, so finish may fall on a different step.
    if (!update) return DoAfterSecondsOnFixedUpdate(host, seconds, std::move(finish));
    return Start(host, EveryFixedStepFor(seconds, std::move(update), std::move(finish)));
}

Handle BehaviourExtensions::DoRepeatedlyOnUpdateInSeconds(engine::Component* host, float seconds,
                                                          std::function<void(int, float)> update,
                                                          std::function<void(int)> finish) {
    // A cycle without length would end on each frame that advances the time, so nothing starts and
    // finish is not called.
    if (seconds <= 0.0f) return {};
    // immediate is false so that finish(1) comes after one whole period, as it does in Cycles.
    if (!update) return DoRepeatedly(host, seconds, false, -1, std::move(finish));
    return Start(host, Cycles(seconds, std::move(update), std::move(finish)));
}

Handle BehaviourExtensions::DoAfterFlagActivated(engine::Component* host, std::function<bool()> flag,
                                                 Action activated) {
    if (!flag || !activated) return {};
    // Read once here so that a flag already set is answered without a host or a routine.
    if (flag()) {
        activated();
        return {};
    }
    return Start(host, WaitFlag(std::move(flag), std::move(activated)));
}

Handle BehaviourExtensions::DoAfterFlagActivated(engine::Component* host, std::function<bool()> flag,
                                                 std::function<void(bool)> activated, float timeout) {
    if (!flag || !activated) return {};
    // A flag already set reports true whatever the timeout, even a negative one.
    if (flag()) {
        activated(true);
        return {};
    }
    return Start(host, WaitFlagWithTimeout(std::move(flag), std::move(activated), timeout));
}

}  // namespace Vellum
