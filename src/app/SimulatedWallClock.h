#pragma once
#include <cstdint>

#include "engine/core/Clock.h"
#include "vellum/common/WallClock.h"

namespace app {

/// The date an autoplay run lives in: the system's date when the run began, moved on by the frame
/// clock's seconds only, so install and ad stamps age as fast as the simulated play does.
class SimulatedWallClock : public Vellum::WallClock {
public:
    /// `frames` must outlive this clock.
    explicit SimulatedWallClock(engine::Clock& frames);
    std::int64_t UtcNowTicks() override;
    /// The system's time zone.
    std::int64_t UtcOffsetTicks(std::int64_t utcTicks) override;

private:
    engine::Clock& frames;
    Vellum::SystemWallClock system;
    const std::int64_t startTicks;
    const double startSeconds;
};

}  // namespace app
