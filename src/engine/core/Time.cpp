/*
 * Exposes the current engine's clock through static calls. Most getters read the TimeState that
 * State() finds, while real time is asked of the engine directly. Setters write to the engine's
 * own TimeState and have no effect without an engine.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Falls back to one default TimeState, so callers need no null check; the const return keeps them
// from altering it.
const TimeState& State() {
    static const TimeState none;
    Engine* e = Engine::Current();
    return e ? e->time() : none;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = State();
    // Inside a fixed step this is the step length: with a 0.02 step and a 0.033 frame, callers
    // there get 0.02.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
// Narrowing to float loses precision as time grows: near 100000 seconds, neighbouring floats are
// about 0.008 apart. timeAsDouble() avoids this.
float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() {
    Engine* e = Engine::Current();
    return e ? static_cast<float>(e->RealtimeNow()) : 0.0f;
}
int Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    // Zero is accepted and pauses scaled time; a negative value leaves the old scale in place.
    if (scale < 0.0f) {
        Log::Error("Time.SetTimeScale: the time scale must not be negative.");
        return;
    }
    if (Engine* e = Engine::Current()) e->time().timeScale = scale;
}
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Unlike the time scale, zero is refused here too.
    if (seconds <= 0.0f) {
        Log::Error("Time.SetFixedDeltaTime: the step must be above 0.");
        return;
    }
    if (Engine* e = Engine::Current()) e->time().fixedDeltaTime = seconds;
}
int Time::targetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) {
    if (Engine* e = Engine::Current()) e->time().targetFrameRate = fps;
}

}  // namespace engine
