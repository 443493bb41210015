/*
 * Describes one achievement as a counter type, a comparison and a target value, and measures
 * progress against it. Current counters are read live from the UserDataManager singleton, while
 * IsCompleted judges a value handed in by the caller. The two extension types also carry a
 * parameter name that selects the counter, so it enters their key, description and lookup.
 */
#include "vellum/user/Achievement.h"

#include <array>
#include <charconv>
#include <utility>

#include "vellum/user/UserDataManager.h"

namespace Vellum::User {
namespace {

using Type = Achievement::AchievementType;

// Serves both directions, TypeName and ParseType, so a new type needs a row here as well as a case
// in each switch below.
constexpr std::array<std::pair<Type, std::string_view>, 8> TypeNames{{
    {Type::TotalGames, "TotalGames"},
    {Type::TotalLoginDays, "TotalLoginDays"},
    {Type::ContinuousLoginDays, "ContinuousLoginDays"},
    {Type::BestScore, "BestScore"},
    {Type::TotalScore, "TotalScore"},
    {Type::TotalContinueTimes, "TotalContinueTimes"},
    {Type::BestExtensionParam, "BestExtensionParam"},
    {Type::TotalExtensionParam, "TotalExtensionParam"},
}};

// "{0}" is the target, "{1}" the counter's name.
std::string Describe(Type type, int value, const std::string& paramName) {
    const std::string v = std::to_string(value);
    switch (type) {
        case Type::TotalGames: return "Play " + v + " times";
        case Type::TotalLoginDays: return "Play " + v + " days in total";
        case Type::ContinuousLoginDays: return "Play " + v + " consecutive days";
        case Type::BestScore: return "Score " + v + " points in a game";
        case Type::TotalScore: return "Score " + v + " points in total";
        case Type::TotalContinueTimes: return "Continue " + v + " times in total";
        case Type::BestExtensionParam: return "Complete " + v + " " + paramName + " in a game";
        case Type::TotalExtensionParam: return "Complete " + v + " " + paramName + " in total";
    }
    return "";
}

}  // namespace

std::string Achievement::TypeName(AchievementType type) {
    for (const auto& [t, name] : TypeNames)
        if (t == type) return std::string(name);
    return "";
}

// Accepts a type's exact, case-sensitive name or its enum number. The number must fill the whole
// text, so trailing characters or a value too large for int disqualify it, and a number matching
// no row gives nullopt.
std::optional<Achievement::AchievementType> Achievement::ParseType(std::string_view text) {
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool isNumber = ec == std::errc() && end == text.data() + text.size();
    for (const auto& [t, name] : TypeNames)
        if (name == text || (isNumber && static_cast<int>(t) == number)) return t;
    return std::nullopt;
}

bool Achievement::IsExtensionType(AchievementType type) {
    return type == Type::BestExtensionParam || type == Type::TotalExtensionParam;
}

// Builds the key once and then returns the stored one. After type, compare, value or paramName
// changes, pass refresh, or the old key comes back. The parameter name keeps extension
// achievements with equal targets but different counters apart.
std::string Achievement::GetKey(bool refresh) {
    if (!refresh && !key.empty()) return key;
    const std::string op = Calculator::ToShortString(compare);
    key = IsExtensionType(type) ? TypeName(type) + "_" + paramName + "_" + op + "_" + std::to_string(value)
                                : TypeName(type) + "_" + op + "_" + std::to_string(value);
    return key;
}

std::string Achievement::GetDescription() const {
    if (isUsedSpecialDescription) return howToUnlockText;
    return Describe(type, value, paramName);
}

float Achievement::GetRatio() const {
    // Checked first, so an unlocked achievement shows as full whatever its counter says now.
    if (IsUnlocked()) return 1.0f;
    // A target of 0 has no meaningful fraction; the division would give inf or NaN.
    if (value == 0) return 0.0f;
    // Cast before dividing: 3 of 4 gives 0.75, where integer division would give 0. The quotient
    // isn't clamped here.
    return static_cast<float>(CurrentValue()) / static_cast<float>(value);
}

// Shows the raw counter, which may pass the target, as in "12/10".
std::string Achievement::GetRatioText() const { return std::to_string(CurrentValue()) + "/" + std::to_string(value); }

bool Achievement::IsCompleted(int currentValue, const std::string& counterKey) const {
    // An extension achievement answers only to its own counter; for the other types counterKey is
    // ignored.
    if (IsExtensionType(type) && counterKey != paramName) return false;
    return Calculator::Calculate(currentValue, compare, value);
}

int Achievement::CurrentValue() const {
    const auto& user = UserDataManager::Instance();
    switch (type) {
        case Type::TotalGames: return user.GetTotalGames();
        case Type::TotalLoginDays: return user.GetTotalLoginDays();
        case Type::ContinuousLoginDays: return user.GetContinuousLoginDays();
        case Type::BestScore: return user.GetBestScore();
        case Type::TotalScore: return user.GetTotalScore();
        case Type::TotalContinueTimes: return user.GetTotalContinues();
        case Type::BestExtensionParam: return user.GetBestValue(paramName);
        case Type::TotalExtensionParam: return user.GetTotalValue(paramName);
    }
    // Reached only when type holds a value outside the cases above.
    return -1;
}

}  // namespace Vellum::User
