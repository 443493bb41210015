/*
 * Stores a moment as a count of ticks since 0001-01-01 plus a kind, and converts it to and from
 * calendar fields, text and the other kind. Calendar work goes through day numbers based on 1970,
 * shifted by DaysTo1970. The current time and the local offset both come from one replaceable
 * clock shared by the whole process. Formatting and parsing walk the same token table, so they
 * agree on what a format means. Values outside the supported range throw, except in kind
 * conversions, which clamp, and TryParseExact, which returns empty.
 */
#include "vellum/common/DateTime.h"

#include <atomic>
#include <cstdio>
#include <stdexcept>

#include "vellum/common/WallClock.h"

namespace Vellum {
namespace {

constexpr std::int64_t DaysTo1970 = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls last. 1970-01-01 becomes year 1969, day 306 of that year, and the result is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil, using the same March-based years within 400-year eras of 146097 days.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days so that dividing by 365 gives the year. The last term matters only
    // on the final day of an era: for doe 146096 it keeps the result at 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// The month must already be 1 to 12, as it indexes the table. 1900 is a common year, 2000 a leap
// year.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay - DaysTo1970); }

SystemWallClock systemClock;
// Null means that systemClock is used.
std::atomic<WallClock*> currentClock{nullptr};

bool ValidTicks(std::int64_t ticks) { return ticks >= 0 && ticks <= DateTime::MaxTicks; }

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (!ValidTicks(ticks)) throw std::invalid_argument("DateTime: ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind_(kind) {
    // The order of the tests matters: the month is checked before DaysInMonth uses it as an index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::invalid_argument("DateTime: not a valid date and time");
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysTo1970;
    ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond;
}

// Keeps only the pointer, so the caller must keep the clock alive while it is set; null goes back
// to the system clock.
void DateTime::SetClock(WallClock* clock) { currentClock.store(clock); }

WallClock& DateTime::Clock() {
    WallClock* clock = currentClock.load();
    return clock ? *clock : systemClock;
}

DateTime DateTime::UtcNow() { return DateTime(Clock().UtcNowTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() {
    DateTime now = Now();
    // Cuts the local time down to midnight, so the day is the local one, which can differ from the
    // UTC day.
    return DateTime(now.ticks_ - now.ticks_ % TimeSpan::TicksPerDay, DateTimeKind::Local);
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

DateTime DateTime::Add(TimeSpan span) const {
    const std::int64_t s = span.Ticks();
    // For a positive span the limit is tested by subtracting from MaxTicks, because adding first
    // could overflow.
    if ((s > 0 && ticks_ > MaxTicks - s) || (s < 0 && ticks_ < -s))
        throw std::invalid_argument("DateTime.Add: the result is outside years 1 to 9999");
    return DateTime(ticks_ + s, kind_);
}

DateTime DateTime::ToUniversalTime() const {
    // Any kind other than Utc is converted as local time.
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset belongs to the UTC instant; read it near the instant, then once more at it, so a
    // time beside a daylight-saving change gets the offset that applies there.
    WallClock& clock = Clock();
    std::int64_t utc = ticks_ - clock.UtcOffsetTicks(ticks_);
    // Say the offset goes from +1 to +2 hours at 01:00 UTC. For 01:30 local, the first pass reads
    // +2 and lands on 23:30 the day before; there the offset is +1, which gives the right 00:30
    // UTC.
    utc = ticks_ - clock.UtcOffsetTicks(utc);
    if (utc < 0) utc = 0;
    if (utc > MaxTicks) utc = MaxTicks;
    return DateTime(utc, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    std::int64_t local = ticks_ + Clock().UtcOffsetTicks(ticks_);
    // Near either end of the range the offset can push the value outside it, where the constructor
    // would throw, so the value is clamped instead.
    if (local < 0) local = 0;
    if (local > MaxTicks) local = MaxTicks;
    return DateTime(local, DateTimeKind::Local);
}

namespace {

struct Token {
    std::string_view text;
    int digits;
};
// The first letter of each token must stay unique, case included, because ToString and
// TryParseExact switch on it alone.
constexpr Token Tokens[] = {{"yyyy", 4}, {"fff", 3}, {"MM", 2}, {"dd", 2}, {"HH", 2}, {"mm", 2}, {"ss", 2}};

// Expects i to be at most the format's length, since substr throws beyond that; both callers loop
// below it.
const Token* TokenAt(std::string_view format, std::size_t i) {
    for (const Token& t : Tokens)
        if (format.substr(i, t.text.size()) == t.text) return &t;
    return nullptr;
}

}  // namespace

std::string DateTime::ToString(std::string_view format) const {
    // Works out the date once for all tokens, where Year, Month and Day would each repeat the
    // conversion.
    const Civil c = CivilOf(ticks_);
    std::string out;
    char buffer[8];
    for (std::size_t i = 0; i < format.size();) {
        const Token* t = TokenAt(format, i);
        if (!t) {
            // Whatever is not a full token is copied as it stands, so a single "M" comes out as
            // the letter.
            out.push_back(format[i++]);
            continue;
        }
        int value = 0;
        switch (t->text[0]) {
            case 'y': value = c.year; break;
            case 'M': value = c.month; break;
            case 'd': value = c.day; break;
            case 'H': value = Hour(); break;
            case 'm': value = Minute(); break;
            case 's': value = Second(); break;
            case 'f': value = Millisecond(); break;
        }
        std::snprintf(buffer, sizeof buffer, "%0*d", t->digits, value);
        out += buffer;
        i += t->text.size();
    }
    return out;
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format, DateTimeKind kind) {
    // Fields that the format leaves out keep these values, so "HH:mm" with "07:30" gives
    // 0001-01-01 07:30.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < format.size();) {
        const Token* t = TokenAt(format, i);
        if (!t) {
            if (pos >= text.size() || text[pos] != format[i]) return std::nullopt;
            ++pos;
            ++i;
            continue;
        }
        // Each token takes exactly its number of digits: "7" does not match "HH", but "07" does.
        if (pos + static_cast<std::size_t>(t->digits) > text.size()) return std::nullopt;
        int value = 0;
        for (int k = 0; k < t->digits; ++k) {
            const char ch = text[pos + static_cast<std::size_t>(k)];
            if (ch < '0' || ch > '9') return std::nullopt;
            value = value * 10 + (ch - '0');
        }
        switch (t->text[0]) {
            case 'y': year = value; break;
            case 'M': month = value; break;
            case 'd': day = value; break;
            case 'H': hour = value; break;
            case 'm': minute = value; break;
            case 's': second = value; break;
            case 'f': millisecond = value; break;
        }
        pos += static_cast<std::size_t>(t->digits);
        i += t->text.size();
    }
    // Text left over after the format is used up is a mismatch.
    if (pos != text.size()) return std::nullopt;
    try {
        // Digits alone can still form an impossible date such as 2023-02-30; the constructor
        // rejects it and the catch turns that into an empty result. Milliseconds are added
        // afterwards because this constructor does not take them.
        DateTime parsed(year, month, day, hour, minute, second, kind);
        return DateTime(parsed.ticks_ + millisecond * TimeSpan::TicksPerMillisecond, kind);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeKind kind) {
    auto parsed = TryParseExact(text, format, kind);
    if (!parsed)
        throw std::invalid_argument("DateTime.ParseExact: \"" + std::string(text) + "\" is not in the form " +
                                    std::string(format));
    return *parsed;
}

}  // namespace Vellum
