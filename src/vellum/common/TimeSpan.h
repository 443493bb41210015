/*
 * Holds a duration as one signed 64-bit tick count and converts it to and from units between days
 * and milliseconds. The unit constants build on one another from the millisecond up, and the
 * factories, component getters and totals scale by them. Arithmetic, ordering and hashing use the
 * count alone, so spans built from different units are equal when their ticks are.
 */
#pragma once
#include <compare>
#include <cstdint>
#include <functional>

namespace Vellum {

/// A signed duration in ticks of 100 nanoseconds.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // The parts may be negative or exceed a clock's ranges, as they are simply summed: (0, 90, 0)
    // equals (1, 30, 0).
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    /// From a count of the unit, rounded to the nearest tick. Beyond the representable range the
    /// result saturates at MaxValue/MinValue; NaN gives Zero.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    /// Whole components (truncated toward zero), as a clock would show them.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    // The remainder within the next larger unit, carrying the span's sign: 25 hours give Days 1
    // and Hours 1, and -90 minutes give Hours -1 and Minutes -30.
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    // The whole span in one unit with its fraction: 90 minutes are 1.5 TotalHours, while Hours
    // gives 1. Tick counts beyond 2^53 may be rounded by the conversion to double.
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // Plain 64-bit arithmetic without the saturation of the double factories: results must fit the
    // tick range, so MinValue has no negation.
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    TimeSpan& operator+=(TimeSpan o) {
        ticks_ += o.ticks_;
        return *this;
    }
    TimeSpan& operator-=(TimeSpan o) {
        ticks_ -= o.ticks_;
        return *this;
    }
    // Also supplies ==; negative spans order before Zero.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace Vellum

template <>
struct std::hash<Vellum::TimeSpan> {
    std::size_t operator()(const Vellum::TimeSpan& t) const noexcept { return std::hash<std::int64_t>{}(t.Ticks()); }
};
