/*
 * Passes key and description through from the wrapped achievement, or gives empty text when there
 * is none.
 */
#include "vellum/user/AchievementWrapper.h"

namespace Vellum::User {

std::string AchievementWrapper::GetKey(bool) { return NewAchievement ? NewAchievement->Key() : ""; }

std::string AchievementWrapper::GetDescription() const { return NewAchievement ? NewAchievement->Description() : ""; }

}  // namespace Vellum::User
