/*
 * Adds a lock to an achievement. Registering behind a predecessor either lifts it at once or
 * leaves a listener on the predecessor that lifts it later. While it is on, CanUnlockFirst refuses
 * before the base is asked.
 */
#include "vellum/user/achievement_system/OrderedAchievement.h"

#include "vellum/storages/JsonField.h"

namespace Vellum::User::AchievementSystem {

OrderedAchievement::OrderedAchievement(std::string key, std::string group, std::string description,
                                       Condition achievingCondition)
    : Achievement(std::move(key), std::move(group), std::move(description), std::move(achievingCondition)) {}

void OrderedAchievement::RegisterToLast(const std::shared_ptr<Achievement>& last) {
    // A chain rebuilt after a restart finds its earlier links achieved already: waiting for their
    // OnAchieved would keep this one locked for good.
    if (!last || last->IsAchieved()) {
        Unlock();
        return;
    }
    std::weak_ptr<Achievement> weak = weak_from_this();
    // Without an owning shared_ptr there is no weak reference to take, so the listener holds this
    // directly and the object must live as long as last can raise the event.
    if (weak.expired()) {
        last->OnAchieved.Add([this](Achievement&) { Unlock(); });
        return;
    }
    last->OnAchieved.Add([weak](Achievement&) {
        if (auto self = weak.lock()) static_cast<OrderedAchievement&>(*self).Unlock();
    });
}

void OrderedAchievement::Unlock() {
    if (!isLocked) return;
    // Cleared before the event, so a listener that saves the achievement writes the lifted lock.
    isLocked = false;
    OnUnlocked.Invoke(*this);
}

bool OrderedAchievement::CanUnlockFirst() const { return !isLocked && Achievement::CanUnlockFirst(); }

nlohmann::ordered_json OrderedAchievement::StoredFields() const {
    auto json = Achievement::StoredFields();
    json["isLocked"] = isLocked;
    return json;
}

void OrderedAchievement::ReadStoredFields(const nlohmann::ordered_json& json) {
    Storages::RequireRecordObject(json, "OrderedAchievement");
    // Held in a local until the base has read too: if either read throws, the lock stays as it
    // was.
    bool locked = isLocked;
    Storages::ReadIfPresent(json, "isLocked", locked);
    Achievement::ReadStoredFields(json);
    isLocked = locked;
}

}  // namespace Vellum::User::AchievementSystem
