#pragma once
#include <string>

namespace Vellum::User {

/// An authored unlock requirement of the achievement list (and of a skin): its identity, the
/// counter it watches, its target value and whether it is unlocked.
class AchievementBase {
public:
    virtual ~AchievementBase() = default;

    std::string key;              ///< cached identity (see GetKey)
    std::string paramName;        ///< extension counter or coin name
    std::string howToUnlockText;  ///< authored description
    int value = 0;                ///< the target
    bool isUnlocked = false;      ///< run-time state

    const std::string& ParamName() const { return paramName; }
    void SetParamName(std::string name) { paramName = std::move(name); }
    int Value() const { return value; }
    virtual bool IsUnlocked() const { return isUnlocked; }
    void Lock() { isUnlocked = false; }
    void Unlock() { isUnlocked = true; }

    /// The identity the unlocked list stores; the cached key unless refresh is set.
    virtual std::string GetKey(bool refresh = false);
    /// howToUnlockText, else "<value> <paramName> in a game".
    virtual std::string GetDescription() const;
    /// Progress in [0, 1] as far as the kind knows it; 1 once unlocked.
    virtual float GetRatio() const { return IsUnlocked() ? 1.0f : 0.0f; }
    virtual std::string GetRatioText() const { return ""; }
    /// Whether a counter value (of the counter named key) meets the target; the base kind never does.
    virtual bool IsCompleted(int currentValue, const std::string& counterKey) const;
};

}  // namespace Vellum::User
