#pragma once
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

/// Time that only moves when told to (tests, headless fast-forward).
class ManualClock : public Clock {
public:
    double Now() override { return now_; }
    /// Seconds.
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
