/*
 * Converts, formats, compares and parses durations held as a unit and a float count. Conversions
 * and comparisons go through ToTimeSpan, so they share its range limits and its zero for an
 * unknown unit. ToString works instead on the stored number's decimal text, and Parse goes from
 * text straight to a unit and count. TryParse wraps Parse and turns its exception into false.
 */
#include "vellum/common/GameTimeSpan.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Vellum {
namespace {

using TimeUnit = GameTimeSpan::TimeUnit;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool IsNumberChar(char c) { return c == '-' || c == '.' || (c >= '0' && c <= '9'); }

// Words are matched whole and in lower case; Parse lowers its input before looking here.
struct UnitWord {
    std::string_view word;
    TimeUnit unit;
};
constexpr UnitWord UnitWords[] = {
    {"week", TimeUnit::Weeks},
    {"weeks", TimeUnit::Weeks},
    {"w", TimeUnit::Weeks},
    {"day", TimeUnit::Days},
    {"days", TimeUnit::Days},
    {"d", TimeUnit::Days},
    {"hour", TimeUnit::Hours},
    {"hours", TimeUnit::Hours},
    {"h", TimeUnit::Hours},
    {"min", TimeUnit::Minutes},
    {"mins", TimeUnit::Minutes},
    {"minute", TimeUnit::Minutes},
    {"minutes", TimeUnit::Minutes},
    {"m", TimeUnit::Minutes},
    {"sec", TimeUnit::Seconds},
    {"secs", TimeUnit::Seconds},
    {"second", TimeUnit::Seconds},
    {"seconds", TimeUnit::Seconds},
    {"s", TimeUnit::Seconds},
    {"ms", TimeUnit::Milliseconds},
    {"msec", TimeUnit::Milliseconds},
    {"msecs", TimeUnit::Milliseconds},
    {"msecond", TimeUnit::Milliseconds},
    {"mseconds", TimeUnit::Milliseconds},
    {"millisec", TimeUnit::Milliseconds},
    {"millisecs", TimeUnit::Milliseconds},
    {"millisecond", TimeUnit::Milliseconds},
    {"milliseconds", TimeUnit::Milliseconds},
};

// The noreturn mark lets Parse end on this call without a return value.
[[noreturn]] void ThrowFormat(std::string_view text) {
    throw std::invalid_argument("GameTimeSpan.Parse: \"" + std::string(text) + "\" is not a duration");
}

/// A string of decimal digits with thousands separators.
std::string GroupedDigits(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets one with 6 left
        // and one with 3 left, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

// Both use the constexpr constructor with constant arguments, so they are ready before any dynamic
// initialization reads them.
const GameTimeSpan GameTimeSpan::Zero{TimeUnit::Seconds, 0.0f};
const GameTimeSpan GameTimeSpan::OneYear{TimeUnit::Days, static_cast<float>(DaysInYear)};

// The float count drops small parts of long durations: 16,777,217 seconds is stored as 16,777,216.
GameTimeSpan::GameTimeSpan(TimeSpan duration)
    : unit(TimeUnit::Seconds), value(static_cast<float>(duration.TotalSeconds())) {}

TimeSpan GameTimeSpan::ToTimeSpan() const {
    switch (unit) {
        case TimeUnit::Weeks: return TimeSpan::FromDays(value * static_cast<float>(DaysInWeek));
        case TimeUnit::Days: return TimeSpan::FromDays(value);
        case TimeUnit::Hours: return TimeSpan::FromHours(value);
        case TimeUnit::Minutes: return TimeSpan::FromMinutes(value);
        case TimeUnit::Seconds: return TimeSpan::FromSeconds(value);
        case TimeUnit::Milliseconds: return TimeSpan::FromMilliseconds(value);
    }
    return TimeSpan::Zero();
}

float GameTimeSpan::ToTimeUnit(TimeUnit target) const {
    const TimeSpan span = ToTimeSpan();
    switch (target) {
        case TimeUnit::Weeks: return static_cast<float>(span.TotalDays() / DaysInWeek);
        case TimeUnit::Days: return static_cast<float>(span.TotalDays());
        case TimeUnit::Hours: return static_cast<float>(span.TotalHours());
        case TimeUnit::Minutes: return static_cast<float>(span.TotalMinutes());
        case TimeUnit::Seconds: return static_cast<float>(span.TotalSeconds());
        case TimeUnit::Milliseconds: return static_cast<float>(span.TotalMilliseconds());
    }
    return 0.0f;
}

void GameTimeSpan::ConvertTo(TimeUnit target) {
    // The value must be computed before the unit changes, because ToTimeUnit reads both. 90
    // minutes becomes 1.5 hours; with the lines swapped it would be read as 90 hours.
    value = ToTimeUnit(target);
    unit = target;
}

// Magnitudes pick the unit, so -36 hours becomes -1.5 days just as 36 becomes 1.5. The limits
// other than the week are strict: exactly 1 day turns into 24 hours, exactly 3 hours into 180
// minutes. Zero ends in milliseconds.
void GameTimeSpan::ConvertToProperTimeUnit(bool useWeek) {
    const TimeSpan span = ToTimeSpan();
    const double days = std::fabs(span.TotalDays());
    if (days >= DaysInWeek && useWeek) {
        ConvertTo(TimeUnit::Weeks);
    } else if (days > 1) {
        ConvertTo(TimeUnit::Days);
    } else if (std::fabs(span.TotalHours()) > 3) {
        ConvertTo(TimeUnit::Hours);
    } else if (std::fabs(span.TotalMinutes()) > 3) {
        ConvertTo(TimeUnit::Minutes);
    } else if (std::fabs(span.TotalSeconds()) > 0.1) {
        ConvertTo(TimeUnit::Seconds);
    } else {
        ConvertTo(TimeUnit::Milliseconds);
    }
}

std::string GameTimeSpan::ToString() const {
    std::string suffix;
    try {
        suffix = ConvertToSimpleUnitString(unit);
    } catch (const std::invalid_argument&) {
        // A unit outside the enumeration has no short text; the number still shows.
    }
    // NaN and infinity have no decimal digits to cut, so they leave before the text is split.
    if (std::isnan(value)) return "NaN" + suffix;
    if (std::isinf(value)) return (value < 0 ? "-Infinity" : "Infinity") + suffix;
    // Rounded down to hundredths on the decimal the value was authored as (its shortest
    // round-trip text), so 0.129 shows 0.12, 0.29 stays 0.29 and 1234567 gains no stray cents
    // from float products.
    char buffer[128];
    // Fixed notation keeps exponents out, which the split at the decimal point relies on. The sign
    // is left off here and put back at the end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string decimal = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    const auto point = decimal.find('.');
    std::string whole = decimal.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : decimal.substr(point + 1);
    // Only a non-zero digit past the second counts as dropped, so -0.5 is padded to -0.50 while
    // -0.129 moves on to -0.13.
    const bool dropsDigits = fraction.size() > 2 && fraction.find_first_not_of('0', 2) != std::string::npos;
    fraction.resize(2, '0');
    const bool negative = value < 0.0f;
    if (negative && dropsDigits) {
        // Down means away from zero for a negative value: add one hundredth to the magnitude.
        std::string digits = whole + fraction;
        // Carries through trailing nines; if all digits were nines a new leading 1 is needed. For
        // -9.999 the digits 999 become 000, then 1000, which splits into 10 and 00 and shows as
        // -10.00.
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i];
        }
        whole = digits.substr(0, digits.size() - 2);
        fraction = digits.substr(digits.size() - 2);
    }
    std::string text = negative && (whole != "0" || fraction != "00") ? "-" : "";
    text += GroupedDigits(whole);
    text += '.';
    text += fraction;
    return text + suffix;
}

// Lengths decide, not units: 60 seconds against 1 minute gives 0.
int GameTimeSpan::CompareTo(const std::variant<std::monostate, GameTimeSpan, TimeSpan>& other) const {
    TimeSpan theirs;
    if (const auto* g = std::get_if<GameTimeSpan>(&other)) {
        theirs = g->ToTimeSpan();
    } else if (const auto* t = std::get_if<TimeSpan>(&other)) {
        theirs = *t;
    } else {
        return 1;
    }
    const TimeSpan mine = ToTimeSpan();
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

std::string GameTimeSpan::ConvertToSimpleUnitString(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Weeks: return "w";
        case TimeUnit::Days: return "d";
        case TimeUnit::Hours: return "h";
        case TimeUnit::Minutes: return "m";
        case TimeUnit::Seconds: return "s";
        case TimeUnit::Milliseconds: return "ms";
    }
    throw std::invalid_argument("GameTimeSpan.ConvertToSimpleUnitString: unknown unit " +
                                std::to_string(static_cast<int>(unit)));
}

// Splits the text where the leading run of digits, dots and minus signs stops. An exponent is not
// part of that run, so "1e5h" leaves "e5h" as its unit and is refused.
GameTimeSpan GameTimeSpan::Parse(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    std::size_t numberLength = 0;
    while (numberLength < trimmed.size() && IsNumberChar(trimmed[numberLength])) ++numberLength;
    if (numberLength == 0) ThrowFormat(text);

    const char* first = trimmed.data();
    const char* last = first + numberLength;
    double parsed = 0.0;
    // The whole run must be one number: "1.2.3h" stops at the second dot and "1-2h" at the minus,
    // and both throw.
    auto [end, ec] = std::from_chars(first, last, parsed);
    // A float too large to hold is refused rather than read as infinity: no duration is that long.
    if (ec != std::errc() || end != last) ThrowFormat(text);
    const float number = static_cast<float>(parsed);
    if (!std::isfinite(number)) ThrowFormat(text);
    // Returns before the unit is looked up, so "0" needs no unit and "0h" comes back in seconds.
    if (number == 0.0f) return Zero;

    // Dropping dots and lowering ASCII letters lets "5 Min." match "min". The second trim removes
    // the space between number and unit.
    std::string unitText;
    for (char c : trimmed.substr(numberLength))
        if (c != '.') unitText.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    const std::string_view word = Trim(unitText);
    for (const UnitWord& u : UnitWords)
        if (u.word == word) return GameTimeSpan(u.unit, number);
    ThrowFormat(text);
}

// The result is assigned on both paths, so a failed parse does not leave the caller's earlier
// value in place.
bool GameTimeSpan::TryParse(std::string_view text, GameTimeSpan& result) {
    try {
        result = Parse(text);
        return true;
    } catch (const std::invalid_argument&) {
        result = Zero;
        return false;
    }
}

}  // namespace Vellum
