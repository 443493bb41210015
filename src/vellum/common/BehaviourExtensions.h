#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Vellum {

/// Runs actions later, repeatedly or when a condition holds, as jobs owned by a host component:
/// a job ends for good when its host is destroyed or deactivated. Each function returns the job's
/// handle (for host->StopRoutine), or an empty handle when it started none. Game time is scaled
/// seconds, real time unscaled seconds, fixed-step time counts fixed steps. Main thread only.
class BehaviourExtensions {
public:
    using Action = std::function<void()>;
    using Handle = engine::RoutineHandle;

    /// Runs action once on the next frame.
    static Handle DoOnNextFrame(engine::Component* host, Action action);
    /// Runs action at the end of the current frame, after rendering.
    static Handle DoOnEndOfFrame(engine::Component* host, Action action);
    /// Runs action after the next fixed step.
    static Handle DoOnNextFixedUpdate(engine::Component* host, Action action);
    /// frames <= 0: runs action at once (no job); otherwise after that many frames.
    static Handle DoAfterFrames(engine::Component* host, int frames, Action action);
    /// seconds <= 0: runs action at once (no job); otherwise after that much game time.
    static Handle DoAfterSeconds(engine::Component* host, float seconds, Action action);
    /// As DoAfterSeconds, then waits for the end of that frame.
    static Handle DoAfterSecondsOnEndOfFrame(engine::Component* host, float seconds, Action action);
    /// As DoAfterSeconds, then waits for the next fixed step.
    static Handle DoAfterSecondsOnFixedUpdate(engine::Component* host, float seconds, Action action);
    /// As DoAfterSeconds on real time (runs while the time scale is 0).
    static Handle DoAfterSecondsRealtime(engine::Component* host, float seconds, Action action);

    /// action(count) at once with count 1, then every interval seconds of game time, with
    /// count 2, 3, ...; until the host stops it.
    static Handle DoRepeatedly(engine::Component* host, float interval, std::function<void(int)> action);
    static Handle DoRepeatedly(engine::Component* host, float interval, bool immediate,
                               std::function<void(int)> action);
    /// times calls in all (-1: endless); with immediate the first at once. No job when times is 0,
    /// interval <= 0 or action is missing.
    static Handle DoRepeatedly(engine::Component* host, float interval, bool immediate, int times,
                               std::function<void(int)> action);

    /// Every frame from this one, update(game seconds since the call), until the host stops it.
    static Handle DoOnEveryUpdate(engine::Component* host, std::function<void(float)> update);
    /// For seconds of game time, every frame update(elapsed, at most seconds); then finish, in the
    /// first frame after the end. seconds <= 0: finish at once, no job.
    static Handle DoOnEveryUpdate(engine::Component* host, float seconds, std::function<void(float)> update,
                                  Action finish);
    /// As DoOnEveryUpdate, at the end of each frame, the first call at the end of this frame.
    static Handle DoOnEveryEndOfFrame(engine::Component* host, std::function<void(float)> update);
    static Handle DoOnEveryEndOfFrame(engine::Component* host, float seconds, std::function<void(float)> update,
                                      Action finish);
    /// As DoOnEveryUpdate, after each fixed step, on fixed-step time, the first call after the first step.
    static Handle DoOnEveryFixedUpdate(engine::Component* host, std::function<void(float)> update);
    static Handle DoOnEveryFixedUpdate(engine::Component* host, float seconds, std::function<void(float)> update,
                                       Action finish);

    /// Endless cycles of seconds: every frame update(completed cycles, seconds into this cycle);
    /// at each cycle's end finish(completed cycles). No job when seconds <= 0.
    static Handle DoRepeatedlyOnUpdateInSeconds(engine::Component* host, float seconds,
                                                std::function<void(int, float)> update,
                                                std::function<void(int)> finish);

    /// Runs activated in the first frame flag() holds: at once (no job) when it already does.
    static Handle DoAfterFlagActivated(engine::Component* host, std::function<bool()> flag, Action activated);
    /// As above, activated(true); activated(false) once more than timeout seconds of game time
    /// passed with the flag still false.
    static Handle DoAfterFlagActivated(engine::Component* host, std::function<bool()> flag,
                                       std::function<void(bool)> activated, float timeout);
};

}  // namespace Vellum
