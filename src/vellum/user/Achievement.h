#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vellum/common/Calculator.h"
#include "vellum/user/AchievementBase.h"

namespace Vellum::User {

/// A counter-based achievement: unlocked when a user-data counter compares to the target as
/// authored (TotalGames >= 10, the best "Distance" <= 5, ...).
class Achievement : public AchievementBase {
public:
    enum class AchievementType : std::int32_t {
        TotalGames = 2,
        TotalLoginDays = 12,
        ContinuousLoginDays = 13,
        BestScore = 21,
        TotalScore = 22,
        TotalContinueTimes = 32,
        BestExtensionParam = 101,
        TotalExtensionParam = 102
    };

    AchievementType type = AchievementType::TotalGames;
    Calculator::CompareOperation compare = Calculator::CompareOperation::GreaterThanOrEqualTo;
    bool isUsedSpecialDescription = false;

    /// "TotalGames", ...; "" for a value outside the enumeration.
    static std::string TypeName(AchievementType type);
    /// The type of a name (or of its number as text); nullopt for anything else.
    static std::optional<AchievementType> ParseType(std::string_view text);
    static bool IsExtensionType(AchievementType type);

    /// "<type>_<op>_<value>", or "<type>_<paramName>_<op>_<value>" for the extension types, e.g.
    /// TotalGames_GTE_10. Cached after the first build unless refresh is set.
    std::string GetKey(bool refresh = false) override;
    /// howToUnlockText when isUsedSpecialDescription, else the type's text ("Play 10 times").
    std::string GetDescription() const override;
    /// 1 once unlocked, else the current value over the target (0 for a target of 0).
    float GetRatio() const override;
    /// "<current>/<target>".
    std::string GetRatioText() const override;
    /// For the extension types counterKey must be paramName; then currentValue compare value.
    bool IsCompleted(int currentValue, const std::string& counterKey) const override;
    /// The watched counter of the user data; -1 for a type outside the enumeration.
    int CurrentValue() const;
};

}  // namespace Vellum::User
