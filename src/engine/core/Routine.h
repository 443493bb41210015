#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended routine waits for before the scheduler resumes it.
enum class WaitKind {
    None,
    NextFrame,
    Frames,
    Seconds,
    SecondsRealtime,
    EndOfFrame,
    FixedStep,
    Until,
    Child
};

/// A timed routine: a C++20 coroutine owned by a component through StartRoutine. It resumes on
/// the frame loop when what it awaits has happened, and ends for good (its frame freed) when it
/// returns or its host is destroyed or deactivated.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        int framesLeft = 0;
        double until = 0.0;                         // scaled or real time, seconds
        std::function<bool()> predicate;            // for Until
        std::coroutine_handle<promise_type> child;  // owned while awaited
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it nested: now until its first wait, then the awaiting routine
    // continues when it has finished.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

/// Identifies a started routine for StopRoutine; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

/// Resume after n frames (n <= 0 continues at once).
struct Frames {
    int count = 1;
    bool await_ready() const noexcept { return count <= 0; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Frames;
        h.promise().framesLeft = count;
    }
    void await_resume() const noexcept {}
};

/// Resume once this many seconds of scaled game time have passed (stands still at timeScale 0).
struct Seconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resume once this many seconds of real time have passed, whatever the time scale.
struct SecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resume at the end of this frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};

/// Resume after the next fixed step.
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::FixedStep; }
    void await_resume() const noexcept {}
};

/// Resume on the first frame (from the next one on) where the predicate holds.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Until;
        h.promise().predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
