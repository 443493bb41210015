#pragma once
#include <cstdint>

namespace Vellum {

/// Where dates come from: the current UTC time and the local time zone's offset, both in ticks of
/// 100 ns. Replaced in tests so "now" and the time zone are fixed.
class WallClock {
public:
    virtual ~WallClock() = default;
    /// Ticks since 0001-01-01 00:00 UTC.
    virtual std::int64_t UtcNowTicks() = 0;
    /// Local time minus UTC at the given UTC instant, in ticks.
    virtual std::int64_t UtcOffsetTicks(std::int64_t utcTicks) = 0;
};

/// The system's clock and time zone.
class SystemWallClock : public WallClock {
public:
    std::int64_t UtcNowTicks() override;
    std::int64_t UtcOffsetTicks(std::int64_t utcTicks) override;
};

/// A clock that stands still until told, in a fixed time zone (tests).
class ManualWallClock : public WallClock {
public:
    ManualWallClock(std::int64_t utcTicks, std::int64_t offsetTicks) : utc_(utcTicks), offset_(offsetTicks) {}
    std::int64_t UtcNowTicks() override { return utc_; }
    std::int64_t UtcOffsetTicks(std::int64_t) override { return offset_; }
    void SetUtcTicks(std::int64_t ticks) { utc_ = ticks; }
    void AdvanceTicks(std::int64_t ticks) { utc_ += ticks; }

private:
    std::int64_t utc_;
    std::int64_t offset_;
};

}  // namespace Vellum
