/*
 * Counts the user's games, clears and continues in plain members and keeps a list of the
 * stage-clear counts passed in.
 */
#include "vellum/user/UserDataManager.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace Vellum::User {

void UserDataManager::Init() {
    SettingsObject::Init();
    firstLoginDate = DateTime::Now();
}

int UserDataManager::IncrementGamePlayCount(bool isSuccess, int delta) {
    // Checked before any counter moves, so a refused call changes nothing. A delta of 0 is
    // accepted and simply returns the current total.
    if (delta < 0) throw std::invalid_argument("Must greater than 0");
    currentGames += delta;
    totalGames += delta;
    if (isSuccess) totalClearedGames += delta;
    return totalGames;
}

void UserDataManager::IncrementContinueCount(int delta) {
    if (delta < 0) throw std::invalid_argument("Must greater than 0");
    totalContinues += delta;
}

void UserDataManager::CheckStageClearEvent(int clearedStageCount) {
    checkedStageClearCounts.push_back(clearedStageCount);
}

bool UserDataManager::Login() {
    engine::Log::Debug("UserDataManager (stand-in).Login");
    return false;
}

// currentGames is left alone because it counts games since the application started, not the user's
// totals.
void UserDataManager::ResetData() {
    totalGames = 0;
    totalClearedGames = 0;
    totalContinues = 0;
    checkedStageClearCounts.clear();
}

void from_json(const nlohmann::ordered_json&, UserDataManager&) {}

}  // namespace Vellum::User
