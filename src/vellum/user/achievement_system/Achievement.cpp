/*
 * Holds an achievement's condition, progress functions and achieved flag, and reports the unlock.
 * TryAchieving asks CanUnlockFirst and then calls Achieve, which sets the flag, calls the
 * listeners and sends the analytics event.
 */
#include "vellum/user/achievement_system/Achievement.h"

#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/storages/JsonField.h"

namespace Vellum::User::AchievementSystem {

Achievement::Achievement(std::string key, std::string group, std::string description, Condition achievingCondition)
    : AchievingCondition([] { return true; }),
      key(std::move(key)),
      groupName(std::move(group)),
      description(std::move(description)) {
    if (achievingCondition) AchievingCondition = std::move(achievingCondition);
}

float Achievement::Ratio() const {
    // A registered function decides alone; its result is passed on without limiting it to 0 to 1.
    if (makeRatio) return makeRatio();
    return isAchieved ? 1.0f : 0.0f;
}

std::string Achievement::RatioText() const { return makeRatioText ? makeRatioText() : ""; }

Achievement& Achievement::AddListenerOnAchieved(std::function<void(Achievement&)> action) {
    OnAchieved.Add(std::move(action));
    return *this;
}

Achievement& Achievement::RegisterRatioFunc(std::function<float()> func) {
    makeRatio = std::move(func);
    return *this;
}

Achievement& Achievement::RegisterRatioTextFunc(std::function<std::string()> func) {
    makeRatioText = std::move(func);
    return *this;
}

bool Achievement::CanUnlockFirst() const {
    if (isAchieved) return false;
    // The condition is a public member and may be emptied later; calling an empty std::function
    // would throw, so empty counts as met.
    return !AchievingCondition || AchievingCondition();
}

bool Achievement::TryAchieving() {
    if (!CanUnlockFirst()) return false;
    Achieve();
    return true;
}

// Makes no check of its own, so a direct call skips the condition and repeats the event. The flag
// is set first, so a listener calling TryAchieving gets false.
void Achievement::Achieve() {
    isAchieved = true;
    OnAchieved.Invoke(*this);
    // Group "daily" and key "win" give "daily_win"; without a group the id is "win".
    const std::string id = groupName.empty() ? key : groupName + "_" + key;
    Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::UnlockGroupAchievementKey(),
                                                      groupName, id);
}

nlohmann::ordered_json Achievement::StoredFields() const { return {{"isAchieved", isAchieved}}; }

// Restores the flag silently: neither listeners nor analytics hear of it.
void Achievement::ReadStoredFields(const nlohmann::ordered_json& json) {
    Storages::RequireRecordObject(json, "Achievement");
    bool achieved = isAchieved;
    Storages::ReadIfPresent(json, "isAchieved", achieved);
    isAchieved = achieved;
}

}  // namespace Vellum::User::AchievementSystem
