/*
 * Fallback behaviour for achievement kinds that do not override it: the stored key as it is, plain
 * description text, no completion.
 */
#include "vellum/user/AchievementBase.h"

namespace Vellum::User {

std::string AchievementBase::GetKey(bool) { return key; }

std::string AchievementBase::GetDescription() const {
    if (!howToUnlockText.empty()) return howToUnlockText;
    return std::to_string(value) + " " + paramName + " in a game";
}

bool AchievementBase::IsCompleted(int, const std::string&) const { return false; }

}  // namespace Vellum::User
