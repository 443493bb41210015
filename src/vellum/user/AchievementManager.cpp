/*
 * Builds the achievement list from settings records and keeps two views of what is unlocked in
 * step: the flag on each achievement and the stored list of keys. Init restores the flags from
 * storage before it checks the login counters. A check reads counters from UserDataManager,
 * collects the matching achievements through FindCompletedAchievements and hands them to
 * UnlockAchievement as one batch. Purchases take a separate path that spends coins first. Both
 * paths record the key, set the flag, send the analytics event and save.
 */
#include "vellum/user/AchievementManager.h"

#include <algorithm>
#include <stdexcept>

#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/storages/JsonField.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/user/AchievementWrapper.h"
#include "vellum/user/UserDataManager.h"

namespace Vellum::User {
namespace {

using Prefs = IOUtility::LocalPrefs;
using Type = Achievement::AchievementType;
using Compare = Calculator::CompareOperation;

void SendUnlocked(const std::string& key) {
    Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::UnlockAchievementKey(), key);
}

// Authored enums are written by name ("TotalGames", "GTE") or by number.
Type ReadType(const nlohmann::ordered_json& json) {
    // A missing type means TotalGames, but a present one must parse: a value that is neither
    // string nor integer becomes empty text, which ParseType rejects, so it throws instead of
    // falling back.
    auto it = json.find("type");
    if (it == json.end()) return Type::TotalGames;
    const std::string text = it->is_string() ? it->get<std::string>() : it->is_number_integer() ? it->dump() : "";
    if (auto type = Achievement::ParseType(text)) return *type;
    throw std::invalid_argument("an achievement's \"type\" is not an achievement type");
}

Compare ReadCompare(const nlohmann::ordered_json& json) {
    auto it = json.find("compare");
    if (it == json.end()) return Compare::GreaterThanOrEqualTo;
    // The loop tries each enumerator against the number, the short name and the mark. It relies on
    // the values running without gaps from 0 and on LessThanOrEqualTo staying the last one.
    for (int op = 0; op <= static_cast<int>(Compare::LessThanOrEqualTo); ++op) {
        const auto compare = static_cast<Compare>(op);
        if ((it->is_number_integer() && it->get<int>() == op) ||
            (it->is_string() && (it->get<std::string>() == Calculator::ToShortString(compare) ||
                                 it->get<std::string>() == Calculator::ToMarkString(compare))))
            return compare;
    }
    throw std::invalid_argument("an achievement's \"compare\" is not a comparison");
}

// Fields shared by each kind. The key and the unlocked flag are not read here, as the first is
// computed and the second comes from the stored keys.
void ReadBase(const nlohmann::ordered_json& json, AchievementBase& a) {
    Storages::ReadIfPresent(json, "paramName", a.paramName);
    Storages::ReadIfPresent(json, "howToUnlockText", a.howToUnlockText);
    Storages::ReadIfPresent(json, "value", a.value);
}

}  // namespace

std::shared_ptr<AchievementBase> AchievementFromJson(const nlohmann::ordered_json& json) {
    Storages::RequireRecordObject(json, "Achievement");
    std::string kind = "Achievement";
    Storages::ReadIfPresent(json, "kind", kind);
    if (kind == "PayCoinAchievement") {
        auto item = std::make_shared<PayCoinAchievement>();
        ReadBase(json, *item);
        Storages::ReadIfPresent(json, "itemName", item->itemName);
        return item;
    }
    if (kind == "AchievementWrapper") {
        auto wrapper = std::make_shared<AchievementWrapper>();
        ReadBase(json, *wrapper);
        return wrapper;
    }
    if (kind != "Achievement") throw std::invalid_argument("unknown achievement kind \"" + kind + "\"");
    auto achievement = std::make_shared<Achievement>();
    ReadBase(json, *achievement);
    achievement->type = ReadType(json);
    achievement->compare = ReadCompare(json);
    Storages::ReadIfPresent(json, "isUsedSpecialDescription", achievement->isUsedSpecialDescription);
    return achievement;
}

void AchievementManager::Init() {
    if (isInitialized) return;
    SettingsObject::Init();
    // Loading has to come before the check: achievements still marked locked would be found again
    // and announced a second time.
    LoadData();
    CheckLoginAchievements();
}

void AchievementManager::LoadData() {
    // Locking everything first makes the stored keys the only source of the flags, so a repeated
    // load leaves no unlock behind that storage does not hold.
    for (const auto& a : achievements)
        if (a) a->Lock();
    data = Prefs::LoadEncryptedObject<AchievementData>(std::string(AchievementDataKey)).value_or(AchievementData{});
    // A key without a match stays in data and is written back by the next save, so its unlock
    // returns if the achievement is authored again.
    for (const std::string& key : data.UnlockedAchievementKeys)
        if (auto a = FindByKey(key)) a->Unlock();
}

void AchievementManager::SaveData() { Prefs::SaveEncryptedObject(std::string(AchievementDataKey), data); }

void AchievementManager::ResetData() {
    Prefs::DeleteEncryptedKey(std::string(AchievementDataKey));
    // On disk at once: a deletion kept in memory only would bring the record back after a crash.
    Prefs::Save();
    data = AchievementData{};
    for (const auto& a : achievements)
        if (a) a->Lock();
}

void AchievementManager::CheckAllAchievements() {
    CheckLoginAchievements();
    CheckGameAchievements();
}

void AchievementManager::CheckLoginAchievements() {
    const auto& user = UserDataManager::Instance();
    // Both login counters go into one list, so that a login completing both kinds raises one event
    // and saves once.
    AchievementList completed = FindCompletedAchievements(Type::TotalLoginDays, user.GetTotalLoginDays(), "");
    for (auto& a : FindCompletedAchievements(Type::ContinuousLoginDays, user.GetContinuousLoginDays(), ""))
        completed.push_back(std::move(a));
    UnlockAchievement(completed);
}

void AchievementManager::CheckGameAchievements() {
    const auto& user = UserDataManager::Instance();
    AchievementList completed;
    // The key matters just for the extension types; the fixed counters pass an empty one.
    auto add = [&](Type type, int value, const std::string& key) {
        for (auto& a : FindCompletedAchievements(type, value, key)) completed.push_back(std::move(a));
    };
    add(Type::TotalGames, user.GetTotalGames(), "");
    add(Type::BestScore, user.GetBestScore(), "");
    add(Type::TotalScore, user.GetTotalScore(), "");
    add(Type::TotalContinueTimes, user.GetTotalContinues(), "");
    // Each extension counter is checked twice under its own name, once by its total and once by
    // its best value.
    for (const auto& [name, value] : user.AllExtensionValues()) {
        add(Type::TotalExtensionParam, value.Total, name);
        add(Type::BestExtensionParam, value.Best, name);
    }
    UnlockAchievement(completed);
}

AchievementManager::AchievementList AchievementManager::FindCompletedAchievements(Type type, int value,
                                                                                   const std::string& key) {
    AchievementList found;
    for (const auto& a : achievements) {
        // The cast yields null for empty entries, shop items and wrappers, so none of them can be
        // unlocked by a counter. Skipping unlocked entries keeps repeated checks from announcing
        // them again. With 12 total games and GTE targets of 5, 10 and 20, the first two are
        // returned.
        auto* counter = dynamic_cast<Achievement*>(a.get());
        if (counter && !counter->IsUnlocked() && counter->type == type && counter->IsCompleted(value, key))
            found.push_back(a);
    }
    return found;
}

// Entries must be non-null and still locked, as FindCompletedAchievements returns them; the events
// are sent without another check.
void AchievementManager::UnlockAchievement(const AchievementList& completed) {
    if (completed.empty()) return;
    // All keys are recorded before the first flag is set or event sent, so listeners of
    // OnAchievementUnlocked already find the whole batch unlocked through IsUnlocked.
    for (const auto& a : completed) AddUnlockedKey(a->GetKey(false));
    for (const auto& a : completed) {
        a->Unlock();
        SendUnlocked(a->GetKey(false));
    }
    OnAchievementUnlocked.Invoke(completed);
    SaveData();
}

// The first item of that name decides: if it is already unlocked the result is false, and later
// items of the same name are not tried.
bool AchievementManager::TryPurchaseAchievement(const std::string& itemName) {
    for (const auto& a : achievements)
        if (auto* item = dynamic_cast<PayCoinAchievement*>(a.get()); item && item->ItemName() == itemName)
            return TryPurchaseAchievement(item);
    return false;
}

bool AchievementManager::TryPurchaseAchievement(PayCoinAchievement* item) {
    // Buying what is already owned would only take the coins.
    if (!item || item->IsUnlocked()) return false;
    // Spending is the last condition tested, so coins are taken only when the unlock follows at
    // once.
    if (!UserDataManager::Instance().SpendVirtualCoin(item->TargetCoin(), item->Value())) return false;
    item->Unlock();
    const std::string key = item->GetKey(false);
    AddUnlockedKey(key);
    SendUnlocked(key);
    SaveData();
    return true;
}

// Looks at the recorded keys, not at the achievement's own flag. Null counts as unlocked, in line
// with a skin that has no achievement being available from the start.
bool AchievementManager::IsUnlocked(AchievementBase* achievement) const {
    if (!achievement) return true;
    const auto& keys = data.UnlockedAchievementKeys;
    return std::find(keys.begin(), keys.end(), achievement->GetKey(false)) != keys.end();
}

// The first match wins, so two achievements need different keys for both to be restored on load.
std::shared_ptr<AchievementBase> AchievementManager::FindByKey(const std::string& key) const {
    for (const auto& a : achievements)
        if (a && a->GetKey(false) == key) return a;
    return nullptr;
}

// Keeps each key in the list once, however often it is added.
void AchievementManager::AddUnlockedKey(const std::string& key) {
    auto& keys = data.UnlockedAchievementKeys;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

void to_json(nlohmann::ordered_json& json, const AchievementManager::AchievementData& data) {
    json = nlohmann::ordered_json{{"UnlockedAchievementKeys", data.UnlockedAchievementKeys}};
}

void from_json(const nlohmann::ordered_json& json, AchievementManager::AchievementData& data) {
    Storages::RequireRecordObject(json, "AchievementData");
    Storages::ReadIfPresent(json, "UnlockedAchievementKeys", data.UnlockedAchievementKeys);
}

void from_json(const nlohmann::ordered_json& json, AchievementManager& manager) {
    auto it = json.find("achievements");
    if (it == json.end()) return;
    if (!it->is_array()) throw std::invalid_argument("\"achievements\" is not a list");
    // The list is built aside and moved in at the end, so a record that throws leaves the
    // manager's current list untouched.
    AchievementManager::AchievementList list;
    for (const auto& entry : *it) list.push_back(AchievementFromJson(entry));
    manager.achievements = std::move(list);
}

}  // namespace Vellum::User
