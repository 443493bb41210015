/*
 * Ties achievements to a key-value store. Making one restores its stored fields first and then
 * hooks a listener to it, so that from then on reaching it writes the entry by itself. A check
 * pass tries the whole list inside one store scope, and the saves come out of those listeners
 * rather than from the pass.
 */
#include "vellum/user/achievement_system/AchievementManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace Vellum::User::AchievementSystem {

std::unique_ptr<AchievementManager> AchievementManager::Get(const std::string& key) {
    // With the default key the store is named "__VellumCommonAchievement.__Default".
    return std::make_unique<AchievementManager>(Storages::KeyValueStore::Get(std::string(StorePrefix) + key));
}

void AchievementManager::ResetAllAchievement(const std::string& key) {
    Storages::KeyValueStore::Get(std::string(StorePrefix) + key).RemoveAll();
}

AchievementManager::AchievementManager(Storages::KeyValueStore& store) : store(store) {}

// An empty group still leaves the separator: key "first" alone is stored as "_first".
std::string AchievementManager::StoreKey(const std::string& groupName, const std::string& key) {
    return groupName + "_" + key;
}

void AchievementManager::ReadBack(Achievement& achievement) {
    const std::string storeKey = StoreKey(achievement.GroupName(), achievement.Key());
    if (!store.HasKey(storeKey)) return;
    try {
        achievement.ReadStoredFields(nlohmann::ordered_json::parse(store.GetString(storeKey, "")));
    } catch (const std::exception&) {
        // The parser's message would quote the stored text: name the entry only.
        engine::Log::Warning("AchievementSystem.AchievementManager: the stored state of \"" + storeKey +
                             "\" does not read; it starts afresh");
    }
}

void AchievementManager::Track(const std::shared_ptr<Achievement>& achievement) {
    achievements.push_back(achievement);
    std::weak_ptr<bool> weak = alive;
    achievement->OnAchieved.Add([this, weak](Achievement& a) {
        // The lambda holds a raw this, so the token has to be checked before the manager is
        // touched.
        if (weak.lock()) SaveAchievement(a);
    });
}

std::shared_ptr<Achievement> AchievementManager::MakeNewAchievement(const std::string& key,
                                                                    const std::string& description,
                                                                    Achievement::Condition achievingCondition,
                                                                    const std::string& groupName) {
    auto achievement = std::make_shared<Achievement>(key, groupName, description, std::move(achievingCondition));
    ReadBack(*achievement);
    Track(achievement);
    return achievement;
}

// Compares by address, not by key. With an empty list, or one holding just this achievement, the
// answer is true.
bool AchievementManager::IsAchievedAllExceptFor(const Achievement& achievement) const {
    return std::all_of(achievements.begin(), achievements.end(),
                       [&](const auto& a) { return a.get() == &achievement || a->IsAchieved(); });
}

void AchievementManager::CheckAllAchievement() {
    // A snapshot: a listener may make further achievements while the pass runs.
    const auto snapshot = achievements;
    store.SetMultiKeysScope([&] {
        for (const auto& achievement : snapshot) achievement->TryAchieving();
    });
}

// Clears the store alone: achievements in the list keep their state in memory.
void AchievementManager::Reset() { store.RemoveAll(); }

// StoredFields is virtual, so an OrderedAchievement passed as its base still writes its lock.
void AchievementManager::SaveAchievement(const Achievement& achievement) {
    store.Set(StoreKey(achievement.GroupName(), achievement.Key()), achievement.StoredFields().dump());
}

}  // namespace Vellum::User::AchievementSystem
