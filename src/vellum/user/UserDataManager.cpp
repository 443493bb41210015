#include "vellum/user/UserDataManager.h"

#include <stdexcept>

namespace Vellum::User {

int UserDataManager::IncrementGamePlayCount(bool isSuccess, int delta) {
    if (delta < 0) throw std::invalid_argument("Must greater than 0");
    totalGames += delta;
    if (isSuccess) totalClearedGames += delta;
    return totalGames;
}

void UserDataManager::IncrementContinueCount(int delta) {
    if (delta < 0) throw std::invalid_argument("Must greater than 0");
    totalContinues += delta;
}

void UserDataManager::CheckStageClearEvent(int clearedStageCount) { checkedStageClearCounts.push_back(clearedStageCount); }

void from_json(const nlohmann::ordered_json&, UserDataManager&) {}

}  // namespace Vellum::User
