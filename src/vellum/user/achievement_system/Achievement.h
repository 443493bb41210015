#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "vellum/common/Event.h"

namespace Vellum::User::AchievementSystem {

/// A condition-based achievement of the key-value-store achievement system: achieved once its
/// condition holds when tried; only whether it is achieved is stored.
class Achievement : public std::enable_shared_from_this<Achievement> {
public:
    using Condition = std::function<bool()>;

    /// An empty condition always holds.
    Achievement(std::string key, std::string group, std::string description, Condition achievingCondition);
    virtual ~Achievement() = default;
    Achievement(const Achievement&) = delete;
    Achievement& operator=(const Achievement&) = delete;

    const std::string& Key() const { return key; }
    const std::string& Description() const { return description; }
    const std::string& GroupName() const { return groupName; }
    bool IsAchieved() const { return isAchieved; }
    /// makeRatio's answer; without one, 1 when achieved and 0 otherwise.
    float Ratio() const;
    /// makeRatioText's answer; "" without one.
    std::string RatioText() const;

    /// Each returns the achievement so calls chain.
    Achievement& AddListenerOnAchieved(std::function<void(Achievement&)> action);
    Achievement& RegisterRatioFunc(std::function<float()> func);
    Achievement& RegisterRatioTextFunc(std::function<std::string()> func);

    /// Achieve() when it may be unlocked now (not yet achieved, condition holds); whether it was.
    bool TryAchieving();
    /// Marks it achieved, raises OnAchieved, sends "unlock_achievement" (group and id).
    void Achieve();

    /// The stored fields as JSON ({"isAchieved": ...}).
    virtual nlohmann::ordered_json StoredFields() const;
    /// Reads the stored fields present in json; a field of the wrong kind throws
    /// Storages::DamagedRecordError, changing nothing.
    virtual void ReadStoredFields(const nlohmann::ordered_json& json);

    Condition AchievingCondition;
    Event<Achievement&> OnAchieved;

protected:
    /// Whether TryAchieving may achieve it now.
    virtual bool CanUnlockFirst() const;

    bool isAchieved = false;

private:
    std::string key;
    std::string groupName;
    std::string description;
    std::function<float()> makeRatio;
    std::function<std::string()> makeRatioText;
};

}  // namespace Vellum::User::AchievementSystem
