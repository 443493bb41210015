#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "vellum/common/DateTime.h"
#include "vellum/user/ExtensionValue.h"
#include "vellum/user/VirtualCoin.h"

namespace Vellum::User {

/// The persisted user-wide record: games, logins, scores, continues, install facts, extension
/// counters (two parallel lists) and coin balances. Stored as JSON, fields in declaration order.
struct UserData {
    /// How dates are stored, in local time.
    static constexpr std::string_view DateTimeFormat = "yyyyMMddHHmmss";

    int TotalGames = 0;
    int TotalClearedGames = 0;
    int TotalLoginDays = 0;
    int ContinuousLoginDays = 0;
    std::string firstLongDateString = DateTime::MinValue().ToString(DateTimeFormat);
    std::string lastLongDateString = DateTime::MinValue().ToString(DateTimeFormat);
    int TotalSessions = 0;
    int BestScore = 0;
    int TotalScore = 0;
    int TotalContinues = 0;
    std::string FirstInstallVersion;
    std::string FirstInstallTime;  ///< first login as Unix seconds, decimal text
    std::vector<std::string> ExtensionValueKeys;
    std::vector<ExtensionValue> ExtensionValues;  ///< parallel to ExtensionValueKeys
    /// Shared so a coin handed out stays valid while more coins are added.
    std::vector<std::shared_ptr<VirtualCoin>> VirtualCoins;

    /// The first login; the minimum date when the text does not read.
    DateTime FirstLoginDate() const;
    void SetFirstLoginDate(DateTime date);
    /// The last start; the minimum date when the text does not read.
    DateTime LastLoginDate() const;
    void SetLastLoginDate(DateTime date);

    const std::vector<std::string>& Keys() const { return ExtensionValueKeys; }
    const std::vector<ExtensionValue>& Values() const { return ExtensionValues; }
    /// Name -> counter, built from the two lists.
    std::map<std::string, ExtensionValue> KeyToValue() const;
    /// The counter of key, or nullptr; valid until the next AddValue.
    ExtensionValue* operator[](std::string_view key);
    const ExtensionValue* operator[](std::string_view key) const;
    bool HasKey(std::string_view key) const { return (*this)[key] != nullptr; }
    int GetTotal(std::string_view key, int defaultValue) const;
    int GetBest(std::string_view key, int defaultValue) const;
    /// Replaces the counter of key in place, or appends key and value to the two lists.
    void AddValue(const std::string& key, const ExtensionValue& value);
    /// "First Login: yyyy/MM/dd HH:mm", a line feed, "Last Login:  " and the last login alike.
    std::string GetLoginSummary() const;
};

void to_json(nlohmann::ordered_json& json, const UserData& data);
/// Absent fields keep their values. A field of the wrong kind throws Storages::DamagedRecordError;
/// extension lists of different lengths are cut to the shorter one (logged).
void from_json(const nlohmann::ordered_json& json, UserData& data);

}  // namespace Vellum::User
