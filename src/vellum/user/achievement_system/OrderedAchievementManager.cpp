/*
 * Builds a chain by registering each new achievement behind the last in the list, with its lock
 * saved whenever it is lifted.
 */
#include "vellum/user/achievement_system/OrderedAchievementManager.h"

namespace Vellum::User::AchievementSystem {

std::unique_ptr<OrderedAchievementManager> OrderedAchievementManager::Get(const std::string& key) {
    return std::make_unique<OrderedAchievementManager>(Storages::KeyValueStore::Get(std::string(StorePrefix) + key));
}

std::shared_ptr<Achievement> OrderedAchievementManager::MakeNewAchievement(const std::string& key,
                                                                           const std::string& description,
                                                                           Achievement::Condition achievingCondition,
                                                                           const std::string& groupName) {
    // With no group name, key "first" is stored under "Ordered_first".
    auto achievement =
        std::make_shared<OrderedAchievement>(key, "Ordered" + groupName, description, std::move(achievingCondition));
    ReadBack(*achievement);
    // The lifted lock is stored too, so the chain reads back where it stood.
    std::weak_ptr<bool> weak = alive;
    // Has to be added before RegisterToLast, which may lift the lock during the call; added later,
    // that change would not be stored.
    achievement->OnUnlocked.Add([this, weak](OrderedAchievement& a) {
        if (weak.lock()) SaveAchievement(a);
    });
    // Must come before Track: after it, back() would be this achievement itself, waiting on its
    // own completion.
    achievement->RegisterToLast(achievements.empty() ? nullptr : achievements.back());
    Track(achievement);
    return achievement;
}

}  // namespace Vellum::User::AchievementSystem
