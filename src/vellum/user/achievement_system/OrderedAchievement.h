#pragma once
#include <memory>
#include <string>

#include "vellum/user/achievement_system/Achievement.h"

namespace Vellum::User::AchievementSystem {

/// An achievement in a chain: locked until the one before it is achieved, so the chain unlocks
/// in order. Its lock is stored with whether it is achieved.
class OrderedAchievement : public Achievement {
public:
    OrderedAchievement(std::string key, std::string group, std::string description, Condition achievingCondition);

    bool IsLocked() const { return isLocked; }
    /// Chains it behind last: none unlocks it at once, an achieved one too (a chain read back
    /// after a restart), otherwise it unlocks when last is achieved. Made through make_shared, it
    /// may outlive last's listener safely.
    void RegisterToLast(const std::shared_ptr<Achievement>& last);
    /// Lifts the lock; raises OnUnlocked when it was locked.
    void Unlock();

    nlohmann::ordered_json StoredFields() const override;
    void ReadStoredFields(const nlohmann::ordered_json& json) override;

    /// Raised when the lock is lifted, so its owner can store the change.
    Event<OrderedAchievement&> OnUnlocked;

protected:
    /// False while locked.
    bool CanUnlockFirst() const override;

private:
    bool isLocked = true;
};

}  // namespace Vellum::User::AchievementSystem
