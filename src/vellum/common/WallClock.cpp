/*
 * Reads the system's clock and time zone, converting between Unix time and ticks counted from year
 * 1.
 */
#include "vellum/common/WallClock.h"

#include <chrono>
#include <ctime>

namespace Vellum {
namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
// 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

}  // namespace

std::int64_t SystemWallClock::UtcNowTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 ns, hence the division.
    return UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

std::int64_t SystemWallClock::UtcOffsetTicks(std::int64_t utcTicks) {
    // The offset is looked up for this instant, so daylight saving time at that date counts.
    const std::time_t seconds = static_cast<std::time_t>((utcTicks - UnixEpochTicks) / TicksPerSecond);
    std::tm local{};
    // A failed conversion leaves local time equal to UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

}  // namespace Vellum
