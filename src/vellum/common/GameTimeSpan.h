#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "vellum/common/TimeSpan.h"

namespace Vellum {

/// A duration as authored: a unit and a float count of it, so a setting keeps the unit it was
/// written in ("12h", "1.5d", "250ms").
class GameTimeSpan {
public:
    enum class TimeUnit : std::int32_t {
        Weeks = 0,
        Days = 1,
        Hours = 2,
        Minutes = 3,
        Seconds = 4,
        Milliseconds = 5
    };

    static constexpr int DaysInYear = 365;
    static constexpr int DaysInWeek = 7;
    /// The number at the start of a duration text.
    static constexpr std::string_view NumRegex = "^[-.0-9]+";
    static const GameTimeSpan Zero;
    static const GameTimeSpan OneYear;

    constexpr GameTimeSpan() = default;
    constexpr GameTimeSpan(TimeUnit unit, float value) : unit(unit), value(value) {}
    /// (Seconds, the duration's total seconds).
    explicit GameTimeSpan(TimeSpan duration);

    static GameTimeSpan CreateFromTotalWeeks(float v) { return {TimeUnit::Weeks, v}; }
    static GameTimeSpan CreateFromTotalDays(float v) { return {TimeUnit::Days, v}; }
    static GameTimeSpan CreateFromTotalHours(float v) { return {TimeUnit::Hours, v}; }
    static GameTimeSpan CreateFromTotalMinutes(float v) { return {TimeUnit::Minutes, v}; }
    static GameTimeSpan CreateFromTotalSeconds(float v) { return {TimeUnit::Seconds, v}; }
    static GameTimeSpan CreateFromTotalMilliseconds(float v) { return {TimeUnit::Milliseconds, v}; }

    TimeUnit Unit() const { return unit; }
    float Value() const { return value; }

    /// The length as a plain duration; zero for a unit outside the enumeration. Lengths beyond
    /// TimeSpan's range saturate (see TimeSpan::FromSeconds).
    TimeSpan ToTimeSpan() const;
    /// The length counted in `unit`; 0 for a unit outside the enumeration.
    float ToTimeUnit(TimeUnit target) const;
    float ToTotalSeconds() const { return ToTimeUnit(TimeUnit::Seconds); }
    void ConvertTo(TimeUnit target);
    void ConvertToSeconds() { ConvertTo(TimeUnit::Seconds); }
    /// Converts to the most readable unit: weeks (when useWeek) from 7 days, days above 1 day,
    /// hours above 3 hours, minutes above 3 minutes, seconds above 0.1 s, else milliseconds.
    void ConvertToProperTimeUnit(bool useWeek);

    /// Two decimals rounded down, thousands grouped, then the unit's short text: "1,234.50s".
    std::string ToString() const;

    /// Same length (by ToTimeSpan), whatever the units.
    bool Equals(const GameTimeSpan& other) const { return ToTimeSpan() == other.ToTimeSpan(); }
    bool Equals(TimeSpan other) const { return ToTimeSpan() == other; }
    bool operator==(const GameTimeSpan& other) const { return Equals(other); }
    bool operator==(TimeSpan other) const { return Equals(other); }
    std::size_t GetHashCode() const { return std::hash<TimeSpan>{}(ToTimeSpan()); }

    /// -1, 0 or 1 by length; an argument of another kind (monostate: none) counts as smaller.
    int CompareTo(const std::variant<std::monostate, GameTimeSpan, TimeSpan>& other) const;

    /// "w", "d", "h", "m", "s", "ms"; std::invalid_argument for other values.
    static std::string ConvertToSimpleUnitString(TimeUnit unit);
    /// A number then a unit word ("12h", "12 hours", "-30s", "250ms"); a zero number gives Zero
    /// whatever follows. std::invalid_argument for any other text.
    static GameTimeSpan Parse(std::string_view text);
    /// As Parse; false and Zero where Parse throws.
    static bool TryParse(std::string_view text, GameTimeSpan& result);

private:
    TimeUnit unit = TimeUnit::Seconds;
    float value = 0.0f;
};

}  // namespace Vellum

template <>
struct std::hash<Vellum::GameTimeSpan> {
    std::size_t operator()(const Vellum::GameTimeSpan& t) const noexcept { return t.GetHashCode(); }
};
