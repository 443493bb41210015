#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/user/ConversionValueType.h"
#include "vellum/user/ExtensionValue.h"
#include "vellum/user/UserData.h"
#include "vellum/user/VirtualCoin.h"

namespace Vellum::User {

/// The user-wide record of the player (games, logins and streaks, scores, continues, extension
/// counters, coins), stored encrypted under "UserData" and saved after every change; sends the
/// analytics events that follow from these counters. Every date comes from DateTime::Now, local
/// time. Main thread only.
class UserDataManager : public SettingsObject<UserDataManager> {
public:
    using UserData = User::UserData;
    using ExtensionValue = User::ExtensionValue;
    using VirtualCoin = User::VirtualCoin;

    static constexpr std::string_view TypeName = "UserDataManager";
    static constexpr std::string_view UserDataKey = "UserData";
    static constexpr std::string_view DateTimeFormat = UserData::DateTimeFormat;
    static constexpr std::string_view ConversionValueTypeKey = "conversion_value_type";

    UserDataManager();

    // Settings fields (the asset's values; the constructor gives the defaults).
    ConversionValueType conversionValueType = ConversionValueType::None;
    /// Whole days since the first login at which "daily_activation_NNN" is sent once.
    std::vector<int> thresholdsForDaliyActivationEvent;
    /// Cleared-game counts at which "stage_clear_NNN" is sent once.
    std::vector<int> thresholdsForStageClearEvent;
    /// Upper bounds of the score bands sent with each score; sorted by Init.
    std::vector<int> scoreGroups{10, 20, 30, 40, 50};

    ConversionValueType GetConversionValueType() const { return conversionValueType; }
    const std::vector<int>& ThresholdsForDaliyActivationEvent() const { return thresholdsForDaliyActivationEvent; }
    const std::vector<int>& ThresholdsForStageClearEvent() const { return thresholdsForStageClearEvent; }

    /// Once: loads the record, sets the first login and the install facts on a first start,
    /// reports them to the analytics service, checks the daily activation now and at every resume.
    void Init() override;
    /// Counts a start; true when it is the first start of a new calendar day (or ever).
    bool Login();
    /// Whether no first login has been recorded yet.
    bool IsFirstLogin() const;
    /// Now minus the first login.
    TimeSpan GetTimeSpanFromInstall() const;
    /// Sends "daily_activation_NNN" once when the whole 24-hour periods since the first login are
    /// a threshold.
    void CheckDailyActivationEvent();

    /// Counts delta games (and clears when isSuccess); returns TotalGames. delta < 0 throws
    /// std::invalid_argument("Must greater than 0") and changes nothing; 0 changes nothing.
    int IncrementGamePlayCount(bool isSuccess, int delta);
    /// Counts continues; the same refusal of a negative delta.
    void IncrementContinueCount(int delta);
    /// Sends "stage_clear_NNN" once when the count is a threshold.
    void CheckStageClearEvent(int clearedStageCount);
    /// Counts one game with a score (continueCount below 1 counts none); true for a new best.
    bool RegisterScore(int score, int continueCount);
    /// Adds param to the extension counter key (made on first use); true for a new best by bestIs.
    bool RegisterParameter(const std::string& key, int param, BestIs bestIs);
    /// Stores value under key without saving.
    void AddValue(const std::string& key, const ExtensionValue& value);
    /// Adds one session and saves; returns the count before.
    int IncrementTotalSessions();

    int GetTotalGames() const { return data.TotalGames; }
    int GetTotalClearedGames() const { return data.TotalClearedGames; }
    int GetTotalLoginDays() const { return data.TotalLoginDays; }
    int GetContinuousLoginDays() const { return data.ContinuousLoginDays; }
    int GetBestScore() const { return data.BestScore; }
    int GetTotalScore() const { return data.TotalScore; }
    int GetTotalContinues() const { return data.TotalContinues; }
    /// Games since the application started (not stored).
    int GetCurrentGames() const { return currentGames; }
    /// An extension counter's total or best; 0 without it.
    int GetTotalValue(std::string_view key) const { return data.GetTotal(key, 0); }
    int GetBestValue(std::string_view key) const { return data.GetBest(key, 0); }
    std::map<std::string, ExtensionValue> AllExtensionValues() const { return data.KeyToValue(); }
    const std::vector<std::string>& ExtensionValueKeys() const { return data.ExtensionValueKeys; }
    std::vector<int> BestExtensionValue() const;
    std::vector<int> TotalExtensionValue() const;

    /// The coin of that name (exact comparison), made empty and added when absent (not saved).
    VirtualCoin& GetVirtualCoin(const std::string& key);
    /// Earns on coin, then saves.
    void EarnVirtualCoin(VirtualCoin& coin, std::int64_t value);
    /// Spends on coin; saves when it succeeded.
    bool SpendVirtualCoin(VirtualCoin& coin, std::int64_t value);

    std::string GetLoginSummary() const { return data.GetLoginSummary(); }
    const UserData& Data() const { return data; }

    /// Reads the record; nothing stored or nothing readable gives a fresh one.
    void LoadData();
    /// Writes the record and commits the preference store.
    void SaveData();
    /// Deletes the stored record and starts a fresh one in memory (not saved; Init does not run
    /// again, so the first login is set at the next start).
    void ResetData();

private:
    void CheckGameAchievements();

    int currentGames = 0;
    UserData data;
    /// Expires with this instance, so a resume listener left on the status detector goes quiet.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// Reads the settings fields present in json; the others keep their defaults.
void from_json(const nlohmann::ordered_json& json, UserDataManager& manager);

}  // namespace Vellum::User
