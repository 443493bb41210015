#pragma once
#include <atomic>
#include <chrono>

namespace engine {

/// The source of real time for the frame loop, in seconds since an arbitrary start.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;
};

/// Wall-clock time (a steady clock) for the running app.
class RealClock : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() override { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    std::chrono::steady_clock::time_point start_;
};

/// Time that only moves when told to (tests, headless fast-forward). One thread moves it; any
/// thread may read it, as any may read a real clock (an autoplay's simulated date is read by the
/// ad services' callback threads).
class ManualClock : public Clock {
public:
    double Now() override { return now_.load(std::memory_order_relaxed); }
    /// Seconds.
    void Advance(double seconds) {
        now_.store(now_.load(std::memory_order_relaxed) + seconds, std::memory_order_relaxed);
    }
    void Set(double seconds) { now_.store(seconds, std::memory_order_relaxed); }

private:
    std::atomic<double> now_{0.0};
};

}  // namespace engine
