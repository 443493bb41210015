#pragma once
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "vellum/common/DateTime.h"
#include "vellum/common/SettingsObject.h"
#include "vellum/common/TimeSpan.h"

namespace Vellum::User {

/// STAND-IN for the user data manager, until the real one is built: keeps the user-wide game
/// counters in memory only (not persisted) with the signatures the stage score manager calls, so
/// its cooperation (the "play_10_times" rule among others) can be exercised. Replace this file
/// with the real manager; callers need not change.
class UserDataManager : public SettingsObject<UserDataManager> {
public:
    static constexpr std::string_view TypeName = "UserDataManager";

    /// Counts delta games (and clears when isSuccess); returns the total games after it.
    /// Throws std::invalid_argument("Must greater than 0") for a negative delta.
    int IncrementGamePlayCount(bool isSuccess, int delta);
    /// Counts continues; same refusal of a negative delta.
    void IncrementContinueCount(int delta);
    /// The real manager sends a milestone event here; the stand-in only records the count.
    void CheckStageClearEvent(int clearedStageCount);

    int GetTotalGames() const { return totalGames; }
    int GetTotalClearedGames() const { return totalClearedGames; }
    int GetTotalContinues() const { return totalContinues; }
    /// Games finished since the application started (never stored).
    int GetCurrentGames() const { return currentGames; }
    /// Now minus the first login. The stand-in keeps no record, so every run counts from its Init.
    TimeSpan GetTimeSpanFromInstall() const { return DateTime::Now() - firstLoginDate; }
    void Init() override;
    /// The real manager writes its record; the stand-in has nothing to write.
    void SaveData() {}
    /// Records today's login; true when it is the first of a new day. The stand-in records
    /// nothing and answers false.
    bool Login();
    /// Forgets all user data.
    void ResetData();

    /// Every count passed to CheckStageClearEvent, in order (tests).
    const std::vector<int>& CheckedStageClearCounts() const { return checkedStageClearCounts; }

private:
    int totalGames = 0;
    int currentGames = 0;
    DateTime firstLoginDate;
    int totalClearedGames = 0;
    int totalContinues = 0;
    std::vector<int> checkedStageClearCounts;
};

/// The stand-in has no settings fields.
void from_json(const nlohmann::ordered_json& json, UserDataManager& manager);

}  // namespace Vellum::User
