#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace platform::vibration {

/// How the desktop vibrator times the steps of a pattern; tests step it by hand.
class PatternClock {
public:
    virtual ~PatternClock() = default;
    /// Milliseconds since an arbitrary start.
    virtual std::chrono::milliseconds Now() = 0;
    /// Waits (releasing `lock`) until Now() reaches `until`, or less once `wake` is notified and
    /// `stop()` is true. Holds `lock` again when it returns.
    virtual void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                           std::chrono::milliseconds until, const std::function<bool()>& stop) = 0;
};

/// Real time (a steady clock).
class RealPatternClock : public PatternClock {
public:
    std::chrono::milliseconds Now() override;
    void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, std::chrono::milliseconds until,
                   const std::function<bool()>& stop) override;

private:
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace platform::vibration
