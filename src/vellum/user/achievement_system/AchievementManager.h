#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vellum/storages/KeyValueStore.h"
#include "vellum/user/achievement_system/Achievement.h"

namespace Vellum::User::AchievementSystem {

/// Makes achievements over one key-value store ("__VellumCommonAchievement." + key), reads back
/// their stored state, and stores each one when it is achieved. The store outlives the manager
/// (the repository keeps it). Main thread only.
class AchievementManager {
public:
    static constexpr std::string_view defaultKvsKey = "__Default";
    static constexpr std::string_view StorePrefix = "__VellumCommonAchievement.";

    /// A new manager over the store of key.
    static std::unique_ptr<AchievementManager> Get(const std::string& key = std::string(defaultKvsKey));
    /// Empties the store of key.
    static void ResetAllAchievement(const std::string& key = std::string(defaultKvsKey));

    explicit AchievementManager(Storages::KeyValueStore& store);
    virtual ~AchievementManager() = default;
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    /// The stored achievement of groupName + "_" + key read back with these values, or a new one;
    /// added to Achievements and stored whenever it is achieved.
    virtual std::shared_ptr<Achievement> MakeNewAchievement(const std::string& key, const std::string& description,
                                                            Achievement::Condition achievingCondition,
                                                            const std::string& groupName = "");
    /// Whether every other achievement of the list is achieved.
    bool IsAchievedAllExceptFor(const Achievement& achievement) const;
    /// Tries every achievement in list order, then writes the store once.
    void CheckAllAchievement();
    /// Removes every entry of the store.
    void Reset();
    /// Stores the achievement's fields under its group + "_" + key.
    void SaveAchievement(const Achievement& achievement);

    const std::vector<std::shared_ptr<Achievement>>& Achievements() const { return achievements; }

protected:
    static std::string StoreKey(const std::string& groupName, const std::string& key);
    /// Reads the stored fields of achievement when the store has them (a damaged entry is logged
    /// and ignored).
    void ReadBack(Achievement& achievement);
    /// Appends it and stores it on every achievement.
    void Track(const std::shared_ptr<Achievement>& achievement);

    Storages::KeyValueStore& store;
    std::vector<std::shared_ptr<Achievement>> achievements;
    /// Expires with the manager, so listeners left on achievements that outlive it go quiet.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Vellum::User::AchievementSystem
