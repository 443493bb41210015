#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vellum/common/TimeSpan.h"

namespace Vellum {

class WallClock;

/// Whether a DateTime is local time, UTC, or not said.
enum class DateTimeKind {
    Unspecified = 0,
    Utc = 1,
    Local = 2
};

/// A calendar date and time of day in ticks of 100 ns since 0001-01-01 00:00, years 1 to 9999,
/// with its kind. "Now" is read through a replaceable WallClock.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    /// Ticks in [0, MaxTicks]; std::invalid_argument otherwise.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// A valid calendar date and time; std::invalid_argument otherwise.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(0); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    /// The current local time, from the wall clock.
    static DateTime Now();
    static DateTime UtcNow();
    /// The local date at midnight.
    static DateTime Today();

    /// The clock Now reads; nullptr restores the system clock. The caller keeps ownership.
    static void SetClock(WallClock* clock);
    static WallClock& Clock();

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    /// 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    /// The same day at midnight.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    /// Outside years 1 to 9999: std::invalid_argument.
    DateTime Add(TimeSpan span) const;
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }

    /// Local times and unspecified times are taken as local.
    DateTime ToUniversalTime() const;
    /// UTC and unspecified times are taken as UTC.
    DateTime ToLocalTime() const;

    /// Format tokens: yyyy, MM, dd, HH, mm, ss, fff; every other character stands as written.
    std::string ToString(std::string_view format = "yyyyMMddHHmmss") const;
    /// The exact form `format` describes (same tokens, every digit present); nullopt otherwise.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format = "yyyyMMddHHmmss",
                                                 DateTimeKind kind = DateTimeKind::Local);
    /// As TryParseExact; std::invalid_argument when the text does not fit.
    static DateTime ParseExact(std::string_view text, std::string_view format = "yyyyMMddHHmmss",
                               DateTimeKind kind = DateTimeKind::Local);

    /// Compared by ticks alone, whatever the kinds.
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Vellum
