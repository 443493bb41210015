#include "vellum/user/UserDataManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/analytics/services/FirebaseAnalytics.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/EnumerableExtensions.h"
#include "vellum/common/SaturatingMath.h"
#include "vellum/storages/JsonField.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/user/AchievementManager.h"

namespace Vellum::User {
namespace {

using Keys = Analytics::DefaultEventKeys;
using Prefs = IOUtility::LocalPrefs;

constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void RejectNegative(int delta) {
    if (delta < 0) throw std::invalid_argument("Must greater than 0");
}

bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

Analytics::AnalyticsManager& Sender() { return Analytics::AnalyticsManager::Instance(); }

}  // namespace

UserDataManager::UserDataManager()
    : thresholdsForDaliyActivationEvent(Keys::ThresholdsForDaliyActivationEvent()),
      thresholdsForStageClearEvent(Keys::ThresholdsForStageClearEvent()) {}

void UserDataManager::Init() {
    if (isInitialized) return;
    SettingsObject::Init();
    LoadData();
    std::sort(scoreGroups.begin(), scoreGroups.end());

    if (IsFirstLogin()) {
        data.SetFirstLoginDate(DateTime::Now());
        SaveData();
    }
    if (IsBlank(data.FirstInstallVersion)) {
        data.FirstInstallVersion = engine::Application::version();
        SaveData();
    }
    Analytics::FirebaseAnalytics::Instance().SetUserPropertyOfFirstInstallVersion(data.FirstInstallVersion);
    if (IsBlank(data.FirstInstallTime)) {
        const DateTime firstUtc = DateTime(data.FirstLoginDate().Ticks(), DateTimeKind::Local).ToUniversalTime();
        data.FirstInstallTime = std::to_string((firstUtc.Ticks() - UnixEpochTicks) / TimeSpan::TicksPerSecond);
        SaveData();
    }
    Analytics::FirebaseAnalytics::Instance().SetUserPropertyOfFirstInstallTime(data.FirstInstallTime);

    CheckDailyActivationEvent();
    // Only a running engine has an application to resume; tools and bare tests have none.
    if (engine::Engine::Current()) {
        if (auto* status = ApplicationStatusDetector::Instance()) {
            std::weak_ptr<bool> weak = alive;
            status->OnResume.Add([this, weak](TimeSpan) {
                if (weak.lock()) CheckDailyActivationEvent();
            });
        }
    }
}

bool UserDataManager::Login() {
    const int days = (DateTime::Today() - data.LastLoginDate().Date()).Days();
    if (days >= 1) {
        data.TotalLoginDays = SaturatingAdd(data.TotalLoginDays, 1);
        data.ContinuousLoginDays = days == 1 ? SaturatingAdd(data.ContinuousLoginDays, 1) : 1;
    }
    data.SetLastLoginDate(DateTime::Now());
    SaveData();
    engine::Log::Debug("UserDataManager.Login: " + std::to_string(data.TotalLoginDays) + " login day(s), " +
                       std::to_string(data.ContinuousLoginDays) + " in a row");
    AchievementManager::Instance().CheckLoginAchievements();
    return days >= 1;
}

bool UserDataManager::IsFirstLogin() const {
    return data.FirstLoginDate().ToString(DateTimeFormat) == DateTime::MinValue().ToString(DateTimeFormat);
}

TimeSpan UserDataManager::GetTimeSpanFromInstall() const { return DateTime::Now() - data.FirstLoginDate(); }

void UserDataManager::CheckDailyActivationEvent() {
    const int days = GetTimeSpanFromInstall().Days();
    if (Contains(thresholdsForDaliyActivationEvent, days))
        Sender().SendUniqueEvent(Keys::CreateCountedKey(Keys::EventName::DailyActivation, days));
}

int UserDataManager::IncrementGamePlayCount(bool isSuccess, int delta) {
    RejectNegative(delta);
    if (delta == 0) return data.TotalGames;
    currentGames = SaturatingAdd(currentGames, delta);
    data.TotalGames = SaturatingAdd(data.TotalGames, delta);
    if (isSuccess) data.TotalClearedGames = SaturatingAdd(data.TotalClearedGames, delta);
    SaveData();
    CheckGameAchievements();
    return data.TotalGames;
}

void UserDataManager::IncrementContinueCount(int delta) {
    RejectNegative(delta);
    if (delta == 0) return;
    data.TotalContinues = SaturatingAdd(data.TotalContinues, delta);
    SaveData();
    CheckGameAchievements();
}

void UserDataManager::CheckStageClearEvent(int clearedStageCount) {
    if (Contains(thresholdsForStageClearEvent, clearedStageCount))
        Sender().SendUniqueEvent(Keys::CreateCountedKey(Keys::EventName::StageClear, clearedStageCount));
}

bool UserDataManager::RegisterScore(int score, int continueCount) {
    currentGames = SaturatingAdd(currentGames, 1);
    data.TotalGames = SaturatingAdd(data.TotalGames, 1);
    const int previousBest = data.BestScore;
    const bool isBest = score > previousBest;
    if (isBest) data.BestScore = score;
    data.TotalScore = SaturatingAdd(data.TotalScore, score);
    if (continueCount >= 1)
        data.TotalContinues = SaturatingAdd(data.TotalContinues, continueCount);
    else
        continueCount = 0;
    SaveData();
    Sender().SendEvent(Keys::PostScoreKey(), score, EnumerableExtensions::GetGroupName(scoreGroups, score),
                       continueCount);
    if (isBest) Sender().SendEvent(Keys::PostBestScoreKey(), score);
    CheckGameAchievements();
    return isBest;
}

bool UserDataManager::RegisterParameter(const std::string& key, int param, BestIs bestIs) {
    bool isBest = true;
    if (ExtensionValue* counter = data[key])
        isBest = counter->RegisterNewParam(param, bestIs);
    else
        AddValue(key, ExtensionValue{param, param});
    SaveData();
    Sender().SendEvent(Keys::CreateExtKey(key), param);
    if (isBest) Sender().SendEvent(Keys::CreateExtBestKey(key), param);
    CheckGameAchievements();
    return isBest;
}

void UserDataManager::AddValue(const std::string& key, const ExtensionValue& value) { data.AddValue(key, value); }

int UserDataManager::IncrementTotalSessions() {
    const int before = data.TotalSessions;
    data.TotalSessions = SaturatingAdd(data.TotalSessions, 1);
    SaveData();
    return before;
}

std::vector<int> UserDataManager::BestExtensionValue() const {
    std::vector<int> out;
    for (const auto& value : data.ExtensionValues) out.push_back(value.Best);
    return out;
}

std::vector<int> UserDataManager::TotalExtensionValue() const {
    std::vector<int> out;
    for (const auto& value : data.ExtensionValues) out.push_back(value.Total);
    return out;
}

UserDataManager::VirtualCoin& UserDataManager::GetVirtualCoin(const std::string& key) {
    for (const auto& coin : data.VirtualCoins)
        if (coin && coin->Key() == key) return *coin;
    data.VirtualCoins.push_back(std::make_shared<VirtualCoin>(key));
    return *data.VirtualCoins.back();
}

void UserDataManager::EarnVirtualCoin(VirtualCoin& coin, std::int64_t value) {
    coin.EarnVirtualCoin(value);
    SaveData();
}

bool UserDataManager::SpendVirtualCoin(VirtualCoin& coin, std::int64_t value) {
    if (!coin.SpendVirtualCoin(value)) return false;
    SaveData();
    return true;
}

void UserDataManager::LoadData() {
    data = Prefs::LoadEncryptedObject<UserData>(std::string(UserDataKey)).value_or(UserData{});
}

void UserDataManager::SaveData() { Prefs::SaveEncryptedObject(std::string(UserDataKey), data); }

void UserDataManager::ResetData() {
    Prefs::DeleteEncryptedKey(std::string(UserDataKey));
    // On disk at once: a deletion kept in memory only would bring the record back after a crash.
    Prefs::Save();
    data = UserData{};
}

void UserDataManager::CheckGameAchievements() { AchievementManager::Instance().CheckGameAchievements(); }

void from_json(const nlohmann::ordered_json& json, UserDataManager& manager) {
    using Storages::ReadIfPresent;
    ReadIfPresent(json, "conversionValueType", manager.conversionValueType);
    ReadIfPresent(json, "thresholdsForDaliyActivationEvent", manager.thresholdsForDaliyActivationEvent);
    ReadIfPresent(json, "thresholdsForStageClearEvent", manager.thresholdsForStageClearEvent);
    ReadIfPresent(json, "scoreGroups", manager.scoreGroups);
}

}  // namespace Vellum::User
