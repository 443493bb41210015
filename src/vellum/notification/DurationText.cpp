/*
 * Parses the text from left to right with one cursor, pos, which ReadNumber moves past the digits
 * it accepts. The meaning of the first number depends on what follows: the end of the text makes
 * it days, a dot makes it days with hours to come, and a colon makes it hours. The first part that
 * does not fit ends the parse with nullopt.
 */
#include "vellum/notification/DurationText.h"

#include <cstdint>
#include <string_view>

namespace Vellum::Notification {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Spelled out instead of using the C library's test, so neither the locale nor a negative char
// matters.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Reads 1..maxDigits digits at text[pos]; false when there are none or the value passes limit.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, std::int64_t limit, std::int64_t& value) {
    const std::size_t start = pos;
    value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        // One digit too many refuses the text instead of stopping early: minutes "123" fail at the
        // 3. The cap also keeps value far from overflow.
        if (static_cast<int>(pos - start) == maxDigits) return false;
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return pos > start && value <= limit;
}

}  // namespace

std::optional<TimeSpan> ParseStandardDuration(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // The largest day count whose duration still fits a TimeSpan with a day's worth to spare.
    constexpr std::int64_t MaxDays = INT64_MAX / TimeSpan::TicksPerDay - 1;
    std::size_t pos = 0;
    std::int64_t first = 0;
    // Eight digits are enough for the largest day count, 10675198.
    if (!ReadNumber(text, pos, 8, MaxDays, first)) return std::nullopt;
    if (pos == text.size()) return TimeSpan(first * TimeSpan::TicksPerDay);

    std::int64_t days = 0;
    std::int64_t hours = first;
    // "1.02:30" gives one day, two hours and thirty minutes.
    if (text[pos] == '.') {
        days = first;
        ++pos;
        if (!ReadNumber(text, pos, 2, 23, hours)) return std::nullopt;
    } else if (first > 23) {
        // Without a dot the number is hours, so "24:00" is refused while "24" alone means 24 days.
        return std::nullopt;
    }
    if (pos >= text.size() || text[pos] != ':') return std::nullopt;
    ++pos;
    std::int64_t minutes = 0;
    if (!ReadNumber(text, pos, 2, 59, minutes)) return std::nullopt;
    std::int64_t seconds = 0;
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!ReadNumber(text, pos, 2, 59, seconds)) return std::nullopt;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            // Leading zeros vanish from the value but count in the scaling, so the digits are
            // measured from here. ".05" reads as 5 over two digits, is multiplied by ten five
            // times and gives 500000 ticks.
            const std::size_t start = pos;
            if (!ReadNumber(text, pos, 7, 9'999'999, fraction)) return std::nullopt;
            // Ticks are seven digits of a second: ".5" is half of one.
            for (std::size_t n = pos - start; n < 7; ++n) fraction *= 10;
        }
    }
    // Refuses leftovers such as the "pm" in "10:30 pm".
    if (pos != text.size()) return std::nullopt;
    return TimeSpan(days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute +
                    seconds * TimeSpan::TicksPerSecond + fraction);
}

}  // namespace Vellum::Notification
