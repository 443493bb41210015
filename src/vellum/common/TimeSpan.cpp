#include "vellum/common/TimeSpan.h"

#include <cmath>

namespace Vellum {
namespace {

TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    if (std::isnan(value)) return TimeSpan::Zero();
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // Converting an out-of-range double to an integer is undefined; durations authored as text or
    // as floats can be that large, so they saturate instead.
    if (ticks >= 9.2233720368547758e18) return TimeSpan::MaxValue();
    if (ticks <= -9.2233720368547758e18) return TimeSpan::MinValue();
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, TicksPerMillisecond); }

}  // namespace Vellum
