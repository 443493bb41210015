#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "vellum/common/Event.h"
#include "vellum/common/SettingsObject.h"
#include "vellum/user/Achievement.h"
#include "vellum/user/AchievementBase.h"
#include "vellum/user/PayCoinAchievement.h"

namespace Vellum::User {

/// The authored list of counter achievements and coin-bought items: checked against the user
/// data after every game and login, unlocked once each (the unlocked keys stored encrypted under
/// "AchievementDataKey"), announced with "unlock_achievement". Main thread only.
class AchievementManager : public SettingsObject<AchievementManager> {
public:
    static constexpr std::string_view TypeName = "AchievementManager";
    static constexpr std::string_view AchievementDataKey = "AchievementDataKey";

    /// The stored part: the keys of every unlocked achievement.
    struct AchievementData {
        std::vector<std::string> UnlockedAchievementKeys;
    };
    using AchievementList = std::vector<std::shared_ptr<AchievementBase>>;

    /// Authored in the settings asset.
    AchievementList achievements;
    /// Raised with the achievements each unlock made.
    Event<const AchievementList&> OnAchievementUnlocked;

    /// Once: reads the unlocked keys, then checks the login achievements.
    void Init() override;
    /// Locks every achievement, then unlocks those whose key is stored (unknown keys are ignored).
    void LoadData();
    void SaveData();
    /// Deletes the stored keys and locks every achievement.
    void ResetData();

    void CheckAllAchievements();
    /// Total and consecutive login days.
    void CheckLoginAchievements();
    /// Games, scores, continues and every extension counter (its total and its best).
    void CheckGameAchievements();
    /// The locked counter achievements of type that value (of the counter named key) completes,
    /// in list order.
    AchievementList FindCompletedAchievements(Achievement::AchievementType type, int value, const std::string& key);
    /// Unlocks them, stores their keys, sends "unlock_achievement" for each, raises
    /// OnAchievementUnlocked and saves; nothing for an empty list.
    void UnlockAchievement(const AchievementList& completed);

    /// Buys the item of that name (see below); false when there is none.
    bool TryPurchaseAchievement(const std::string& itemName);
    /// Pays value coins of the item's coin and unlocks it; false, changing nothing, for none, an
    /// item already unlocked, or too few coins.
    bool TryPurchaseAchievement(PayCoinAchievement* item);
    /// True for none; otherwise whether its key is among the unlocked keys.
    bool IsUnlocked(AchievementBase* achievement) const;
    /// The authored achievement whose key is key, or nullptr.
    std::shared_ptr<AchievementBase> FindByKey(const std::string& key) const;

    const AchievementData& Data() const { return data; }

private:
    void AddUnlockedKey(const std::string& key);

    AchievementData data;
};

void to_json(nlohmann::ordered_json& json, const AchievementManager::AchievementData& data);
void from_json(const nlohmann::ordered_json& json, AchievementManager::AchievementData& data);
/// Reads "achievements": a list of records whose "kind" is "Achievement" (the default),
/// "PayCoinAchievement" or "AchievementWrapper"; types and comparisons by name or number.
/// A record that does not read throws (the settings asset then does not count as one).
void from_json(const nlohmann::ordered_json& json, AchievementManager& manager);
/// One authored achievement record as above.
std::shared_ptr<AchievementBase> AchievementFromJson(const nlohmann::ordered_json& json);

}  // namespace Vellum::User
