/*
 * Counts from start_, the moment the clock was made: Now() subtracts it and WaitUntil adds it
 * back, so both speak of the same instants.
 */
#include "platform/vibration/PatternClock.h"

namespace platform::vibration {

std::chrono::milliseconds RealPatternClock::Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
}

void RealPatternClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                                 std::chrono::milliseconds until, const std::function<bool()>& stop) {
    wake.wait_until(lock, start_ + until, stop);
}

}  // namespace platform::vibration
