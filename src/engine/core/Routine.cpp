/*
 * Suspends a routine by writing into its promise what it waits for. A nested routine starts at
 * once inside the await, while timed waits become absolute deadlines.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

bool Routine::await_suspend(Handle parent) {
    // After Release this Routine's destructor no longer frees the frame; the parent's promise
    // refers to it instead.
    Handle child = Release();
    parent.promise().child = child;
    child.resume();
    if (!child.done()) {
        parent.promise().wait = WaitKind::Child;
        return true;
    }
    // Finished without waiting: the awaiting routine goes straight on.
    std::exception_ptr error = child.promise().error;
    parent.promise().child = {};
    // The error was copied out beforehand, because destroy() frees the promise that holds it.
    child.destroy();
    // Thrown from await_suspend, this surfaces in the parent at its co_await.
    if (error) std::rethrow_exception(error);
    return false;
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    Engine* e = Engine::Current();
    h.promise().wait = WaitKind::Seconds;
    // At scaled time 12.0, a wait of 1.5 gives a deadline of 13.5.
    h.promise().until = (e ? e->time().time : 0.0) + seconds;
}

void SecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Engine* e = Engine::Current();
    h.promise().wait = WaitKind::SecondsRealtime;
    h.promise().until = (e ? e->RealtimeNow() : 0.0) + seconds;
}

}  // namespace engine
