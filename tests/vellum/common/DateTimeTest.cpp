/*
 * Pins down the date and time span types: the mapping between calendar fields and ticks, exact
 * text formats, the current time and the behaviour at the ends of the range. Ticks are 100 ns
 * units counted from the start of year 1. Dates refuse anything outside the calendar with an
 * exception, whereas spans built from units clamp to their limits. The current time comes from a
 * static clock, so the one test that sets it also clears it.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/common/DateTime.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/common/WallClock.h"

namespace {

using Vellum::DateTime;
using Vellum::DateTimeKind;
using Vellum::TimeSpan;

// Each date is taken apart, written as text and parsed back. The rows include the first moment of
// the calendar at tick 0, a leap day in a century year and the last whole second of year 9999.
// Days of the week count from Sunday as 0, so Monday 2024-01-01 gives 1.
TEST(DateTimeTest, CalendarDatesMapToTicksAndBack) {
    struct Case {
        int y, mo, d, h, mi, s;
        std::int64_t ticks;
        int dayOfWeek;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1, 1, 1, 0, 0, 0, 0, 1, "00010101000000"},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000, 4, "19700101000000"},
        {2000, 2, 29, 23, 59, 59, 630'874'655'990'000'000, 2, "20000229235959"},
        {2024, 1, 1, 9, 5, 7, 638'396'967'070'000'000, 1, "20240101090507"},
        {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000, 5, "99991231235959"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Ticks(), c.ticks);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.ToString(), c.text);
        EXPECT_EQ(DateTime::ParseExact(c.text), t);
    }
}

TEST(DateTimeTest, TextThatIsNotAnExactDateIsRefused) {
    // Covers days missing from the month, an hour of 25, a minute of 60, one digit too few and too
    // many, a letter, a sign, empty text and year 0. The sign case has the right length, so
    // checking the length alone would let it through.
    for (const char* text : {"20240230000000", "20230229000000", "20240101250000", "20240101126000", "2024010112000",
                             "202401011200000", "2024010112000x", "-2024010112000", "", "00000101000000"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::TryParseExact(text).has_value());
        EXPECT_THROW(DateTime::ParseExact(text), std::invalid_argument);
    }
}

// Case matters in the tokens: MM is the month, mm the minute.
TEST(DateTimeTest, OtherFormatsUseTheSameTokens) {
    DateTime t(2023, 7, 4, 18, 30, 0);
    EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss"), "2023-07-04 18:30:00");
    EXPECT_EQ(DateTime::ParseExact("2023-07-04 18:30:00", "yyyy-MM-dd HH:mm:ss"), t);
}

// At 20:00 UTC on 31 March, nine hours ahead is 05:00 on 1 April. Now and Today therefore fall in
// another month than UtcNow, which shows that Today is midnight of the local date.
TEST(DateTimeTest, NowReadsTheInjectedClockInItsTimeZone) {
    Vellum::ManualWallClock clock(DateTime(2024, 3, 31, 20, 0, 0).Ticks(), 9 * TimeSpan::TicksPerHour);
    DateTime::SetClock(&clock);
    EXPECT_EQ(DateTime::UtcNow().ToString(), "20240331200000");
    EXPECT_EQ(DateTime::Now().ToString(), "20240401050000");
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today().ToString(), "20240401000000");
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
    clock.AdvanceTicks(TimeSpan(1, 0, 0).Ticks());
    EXPECT_EQ(DateTime::Now().ToString(), "20240401060000");
    // The clock is a local variable, so its address must not stay registered after the test.
    DateTime::SetClock(nullptr);
}

// 2024 is a leap year, so one day after 28 February is the 29th and two days after is 1 March. A
// step of one second past either end throws instead of wrapping round.
TEST(DateTimeTest, ArithmeticStaysInsideTheCalendar) {
    DateTime t(2024, 2, 28, 12, 0, 0);
    EXPECT_EQ(t.AddDays(1).ToString(), "20240229120000");
    EXPECT_EQ(t.AddDays(2).ToString(), "20240301120000");
    EXPECT_EQ(t.AddDays(2) - t, TimeSpan::FromDays(2));
    EXPECT_THROW(DateTime::MaxValue().AddSeconds(1), std::invalid_argument);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::invalid_argument);
    EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
}

// Infinity and values too large for the tick count end at the nearest limit, and NaN becomes zero,
// since converting any of them straight to an integer would be undefined.
TEST(TimeSpanTest, FromUnitsRoundsToTicksAndSaturatesBeyondRange) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(24, 0, 0));
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-1e30), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::FromHours(std::nan("")), TimeSpan::Zero());
    // 90061.25 is 86400 + 3600 + 60 + 1.25. Each accessor gives only its own part, so Hours is 1
    // and not 25.
    TimeSpan t = TimeSpan::FromSeconds(90061.25);  // 1 d 1 h 1 min 1.25 s
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 1);
    EXPECT_EQ(t.Minutes(), 1);
    EXPECT_EQ(t.Seconds(), 1);
    EXPECT_EQ(t.Milliseconds(), 250);
}

}  // namespace
