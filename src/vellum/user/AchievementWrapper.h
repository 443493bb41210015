#pragma once
#include <memory>
#include <string>

#include "vellum/user/AchievementBase.h"
#include "vellum/user/achievement_system/Achievement.h"

namespace Vellum::User {

/// Lets a skin be locked behind an achievement of the key-value-store system: everything reads
/// through to NewAchievement, and the counter checks never complete it. Without an inner
/// achievement it stays locked.
class AchievementWrapper : public AchievementBase {
public:
    std::shared_ptr<AchievementSystem::Achievement> NewAchievement;

    bool IsUnlocked() const override { return NewAchievement && NewAchievement->IsAchieved(); }
    std::string GetKey(bool refresh = false) override;
    std::string GetDescription() const override;
    float GetRatio() const override { return NewAchievement ? NewAchievement->Ratio() : 0.0f; }
    std::string GetRatioText() const override { return NewAchievement ? NewAchievement->RatioText() : ""; }
    bool IsCompleted(int, const std::string&) const override { return false; }
};

}  // namespace Vellum::User
