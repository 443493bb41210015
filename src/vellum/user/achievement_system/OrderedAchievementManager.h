#pragma once
#include <memory>
#include <string>

#include "vellum/user/achievement_system/AchievementManager.h"
#include "vellum/user/achievement_system/OrderedAchievement.h"

namespace Vellum::User::AchievementSystem {

/// An achievement manager whose achievements form one chain in the order they are made; each one's
/// lock is stored with it.
class OrderedAchievementManager : public AchievementManager {
public:
    static std::unique_ptr<OrderedAchievementManager> Get(const std::string& key = std::string(defaultKvsKey));

    using AchievementManager::AchievementManager;

    /// The group is "Ordered" + groupName; the achievement is chained behind the last one made.
    std::shared_ptr<Achievement> MakeNewAchievement(const std::string& key, const std::string& description,
                                                    Achievement::Condition achievingCondition,
                                                    const std::string& groupName = "") override;
};

}  // namespace Vellum::User::AchievementSystem
