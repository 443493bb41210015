/*
 * Exercises a duration kept as a float value with a unit: parsing, text output, comparison,
 * choosing a readable unit and the limits of the range. Parsing and formatting keep the unit as
 * given, while equality, hashing and ordering go by the length behind it. Unreadable text makes
 * Parse throw and TryParse return false with a zero result. Lengths beyond what a TimeSpan can
 * hold are clamped on conversion.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/common/GameTimeSpan.h"

namespace {

using Vellum::GameTimeSpan;
using Vellum::TimeSpan;
using Unit = GameTimeSpan::TimeUnit;

// Space around the number and the unit is allowed, letter case is ignored, and a unit may be a
// letter, an abbreviation with or without a dot, or a full word. A lone m means minutes and ms
// milliseconds.
TEST(GameTimeSpanTest, ParsesANumberAndAUnitWord) {
    struct Case {
        const char* text;
        Unit unit;
        float value;
    };
    const std::vector<Case> cases = {
        {"2w", Unit::Weeks, 2},
        {"12h", Unit::Hours, 12},
        {"12 hours", Unit::Hours, 12},
        {"1.5d", Unit::Days, 1.5f},
        {"-30s", Unit::Seconds, -30},
        {"250ms", Unit::Milliseconds, 250},
        {"  3 Mins ", Unit::Minutes, 3},
        {"5 sec.", Unit::Seconds, 5},
        {"1 day", Unit::Days, 1},
        {".5m", Unit::Minutes, 0.5f},
        {"7 milliseconds", Unit::Milliseconds, 7},
        {"2 WEEKS", Unit::Weeks, 2},
        {"10 msec", Unit::Milliseconds, 10},
        {"1 minute", Unit::Minutes, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GameTimeSpan parsed = GameTimeSpan::Parse(c.text);
        EXPECT_EQ(parsed.Unit(), c.unit);
        EXPECT_FLOAT_EQ(parsed.Value(), c.value);
    }
    EXPECT_EQ(GameTimeSpan::Parse("2w").ToTimeSpan(), TimeSpan::FromDays(14));
}

// A zero amount is accepted before the unit matters: "0.0 years" is fine although "5 years" is
// refused. The result is in seconds whatever was written, and "-0h" counts too because -0.0 equals
// 0.0.
TEST(GameTimeSpanTest, ZeroGivesZeroWhateverFollows) {
    for (const char* text : {"0 anything", "0", "0.0 years", "-0h"}) {
        SCOPED_TRACE(text);
        GameTimeSpan parsed = GameTimeSpan::Parse(text);
        EXPECT_EQ(parsed.Unit(), Unit::Seconds);
        EXPECT_EQ(parsed.Value(), 0.0f);
    }
}

TEST(GameTimeSpanTest, OtherTextIsAFormatErrorAndTryParseGivesZero) {
    // Sixty nines is about 1e60, beyond the float maximum of about 3.4e38, so well-formed text can
    // still be refused for its size.
    const std::string huge = std::string(60, '9') + "s";
    for (const std::string text :
         {"12", "5 years", "3 years", "", "   ", "h12", "-", ".", "1.2.3h", "1-2h", "--1s", "12 h m", huge.c_str()}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(GameTimeSpan::Parse(text), std::invalid_argument);
        // Starts at nine days, so the zero checked below shows that TryParse overwrites its output
        // on failure.
        GameTimeSpan result(Unit::Days, 9);
        EXPECT_FALSE(GameTimeSpan::TryParse(text, result));
        EXPECT_EQ(result.Unit(), Unit::Seconds);
        EXPECT_EQ(result.Value(), 0.0f);
    }
}

// Rounding goes towards minus infinity, not towards zero: 0.129 becomes 0.12 but -0.125 becomes
// -0.13. It comes before grouping, so -999.999 turns into -1,000.00 with a separator. The float
// nearest to 0.29 lies slightly below it and must still print as 0.29, not 0.28.
TEST(GameTimeSpanTest, TextFormRoundsDownToHundredthsAndGroupsThousands) {
    struct Case {
        GameTimeSpan span;
        const char* text;
    };
    const std::vector<Case> cases = {
        {GameTimeSpan::CreateFromTotalHours(12), "12.00h"},
        {GameTimeSpan::CreateFromTotalSeconds(0.129f), "0.12s"},
        {GameTimeSpan::CreateFromTotalSeconds(1234.5f), "1,234.50s"},
        {GameTimeSpan::CreateFromTotalSeconds(1234567.0f), "1,234,567.00s"},
        {GameTimeSpan::CreateFromTotalSeconds(-30), "-30.00s"},
        {GameTimeSpan::CreateFromTotalSeconds(-0.125f), "-0.13s"},
        {GameTimeSpan::CreateFromTotalMilliseconds(250), "250.00ms"},
        {GameTimeSpan::CreateFromTotalSeconds(0.29f), "0.29s"},
        {GameTimeSpan::CreateFromTotalSeconds(-0.001f), "-0.01s"},
        {GameTimeSpan::CreateFromTotalSeconds(-999.999f), "-1,000.00s"},
        {GameTimeSpan::CreateFromTotalSeconds(0.0f), "0.00s"},
        {GameTimeSpan::CreateFromTotalWeeks(1.999f), "1.99w"},
        {GameTimeSpan::CreateFromTotalDays(INFINITY), "Infinityd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.span.ToString(), c.text);
    }
}

// 3600 seconds, one hour and the matching TimeSpan are all equal. Equal values need equal hashes,
// or a hashed container would treat them as different keys.
TEST(GameTimeSpanTest, EqualLengthsAreEqualWhateverTheUnit) {
    const GameTimeSpan seconds(Unit::Seconds, 3600);
    const GameTimeSpan hours(Unit::Hours, 1);
    EXPECT_TRUE(seconds.Equals(hours));
    EXPECT_TRUE(seconds.Equals(TimeSpan(1, 0, 0)));
    EXPECT_EQ(seconds.GetHashCode(), hours.GetHashCode());
    EXPECT_FALSE(seconds.Equals(GameTimeSpan(Unit::Minutes, 61)));
}

// The sign is that of the one-hour span against the other: -1 against 61 minutes, 1 against 59. An
// operand that holds no duration sorts below, giving 1.
TEST(GameTimeSpanTest, CompareToOrdersByLengthAndPutsOtherKindsBelow) {
    const GameTimeSpan hour(Unit::Hours, 1);
    struct Case {
        std::variant<std::monostate, GameTimeSpan, TimeSpan> other;
        int expected;
    };
    const std::vector<Case> cases = {
        {GameTimeSpan(Unit::Minutes, 60), 0},
        {GameTimeSpan(Unit::Minutes, 61), -1},
        {GameTimeSpan(Unit::Days, -1), 1},
        {TimeSpan(0, 59, 0), 1},
        {TimeSpan(2, 0, 0), -1},
        {std::monostate{}, 1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hour.CompareTo(cases[i].other), cases[i].expected);
    }
}

// The unit changes but the length stays, so 3 minutes become 180 seconds. Small amounts move to
// the smaller unit: 3 minutes are shown in seconds, 90 stay in minutes. The size is judged without
// the sign, which turns -48 hours into -2 days. Weeks start at exactly 7 days, and only if they
// are allowed; otherwise 10 days remain days.
TEST(GameTimeSpanTest, ConvertToProperTimeUnitPicksTheReadableUnit) {
    struct Case {
        const char* name;
        GameTimeSpan span;
        bool useWeek;
        Unit unit;
        float value;
    };
    const std::vector<Case> cases = {
        {"90 minutes", GameTimeSpan(Unit::Minutes, 90), true, Unit::Minutes, 90},
        {"5 hours", GameTimeSpan(Unit::Hours, 5), true, Unit::Hours, 5},
        {"10 days in weeks", GameTimeSpan(Unit::Days, 10), true, Unit::Weeks, 10.0f / 7},
        {"10 days without weeks", GameTimeSpan(Unit::Days, 10), false, Unit::Days, 10},
        {"7 days exactly", GameTimeSpan(Unit::Hours, 168), true, Unit::Weeks, 1},
        {"minus 2 days", GameTimeSpan(Unit::Hours, -48), false, Unit::Days, -2},
        {"50 ms", GameTimeSpan(Unit::Seconds, 0.05f), true, Unit::Milliseconds, 50},
        {"3 minutes is seconds", GameTimeSpan(Unit::Minutes, 3), true, Unit::Seconds, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Conversion changes the span in place, so it works on a copy of the constant case.
        GameTimeSpan span = c.span;
        span.ConvertToProperTimeUnit(c.useWeek);
        EXPECT_EQ(span.Unit(), c.unit);
        EXPECT_NEAR(span.Value(), c.value, 1e-4f);
    }
}

// A unit outside the enumeration counts as zero length in conversions, but asking for its short
// text throws.
TEST(GameTimeSpanTest, UnitsOutsideTheEnumerationHaveNoLengthOrShortText) {
    const GameTimeSpan odd(static_cast<Unit>(42), 5);
    EXPECT_EQ(odd.ToTimeSpan(), TimeSpan::Zero());
    EXPECT_EQ(GameTimeSpan(Unit::Hours, 1).ToTimeUnit(static_cast<Unit>(-1)), 0.0f);
    EXPECT_THROW(GameTimeSpan::ConvertToSimpleUnitString(static_cast<Unit>(6)), std::invalid_argument);
}

// 3e38 weeks still fits in a float but not in a tick count, so the result stops at the maximum.
// Negative infinity ends at the minimum in the same way.
TEST(GameTimeSpanTest, HugeValuesSaturateInsteadOfOverflowing) {
    const GameTimeSpan huge(Unit::Weeks, 3e38f);
    EXPECT_EQ(huge.ToTimeSpan(), TimeSpan::MaxValue());
    EXPECT_EQ(GameTimeSpan(Unit::Days, -INFINITY).ToTimeSpan(), TimeSpan::MinValue());
}

}  // namespace
