/*
 * Dates a run from the system time read once at construction plus the frame clock's elapsed
 * seconds; 2.5 elapsed seconds add 2.5 times TicksPerSecond.
 */
#include "app/SimulatedWallClock.h"

#include <cmath>

#include "vellum/common/TimeSpan.h"

namespace app {

// system is declared before startTicks, so it is already constructed when its ticks are read here.
SimulatedWallClock::SimulatedWallClock(engine::Clock& frames)
    : frames(frames), startTicks(system.UtcNowTicks()), startSeconds(frames.Now()) {}

std::int64_t SimulatedWallClock::UtcNowTicks() {
    const double elapsed = frames.Now() - startSeconds;
    return startTicks + static_cast<std::int64_t>(std::llround(elapsed * Vellum::TimeSpan::TicksPerSecond));
}

std::int64_t SimulatedWallClock::UtcOffsetTicks(std::int64_t utcTicks) { return system.UtcOffsetTicks(utcTicks); }

}  // namespace app
