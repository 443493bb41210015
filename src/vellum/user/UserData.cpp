/*
 * Converts the user record to and from JSON and gives access to the dates and named counters
 * inside it. Dates are held as text and parsed again on each read. A counter's name and value sit
 * at the same index of two separate lists, so code that adds to or removes from one list must do
 * the same to the other. Loading fills a copy and replaces the record only after everything has
 * been read.
 */
#include "vellum/user/UserData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "vellum/storages/JsonField.h"

namespace Vellum::User {
namespace {

// Text that does not match the format gives the minimum date instead of an error. Callers see the
// same result for damaged text as for a date that was never set.
DateTime ReadDate(const std::string& text) {
    return DateTime::TryParseExact(text, UserData::DateTimeFormat, DateTimeKind::Local).value_or(DateTime::MinValue());
}

}  // namespace

DateTime UserData::FirstLoginDate() const { return ReadDate(firstLongDateString); }
// The format ends at seconds, so a date read back has lost any fraction of a second.
void UserData::SetFirstLoginDate(DateTime date) { firstLongDateString = date.ToString(DateTimeFormat); }
DateTime UserData::LastLoginDate() const { return ReadDate(lastLongDateString); }
void UserData::SetLastLoginDate(DateTime date) { lastLongDateString = date.ToString(DateTimeFormat); }

// Stops at the end of the shorter list. If a key occurs twice, emplace keeps the first entry, the
// same one operator[] finds. The map holds copies, so changing it does not change the record.
std::map<std::string, ExtensionValue> UserData::KeyToValue() const {
    std::map<std::string, ExtensionValue> map;
    for (std::size_t i = 0; i < ExtensionValueKeys.size() && i < ExtensionValues.size(); ++i)
        map.emplace(ExtensionValueKeys[i], ExtensionValues[i]);
    return map;
}

// For an unknown key, find returns the end and the index equals the number of keys. With 3 keys
// and 3 values that is 3, which fails the test 3 < 3 and gives nullptr. This works only while the
// values do not outnumber the keys.
const ExtensionValue* UserData::operator[](std::string_view key) const {
    const auto it = std::find(ExtensionValueKeys.begin(), ExtensionValueKeys.end(), key);
    const auto index = static_cast<std::size_t>(it - ExtensionValueKeys.begin());
    return index < ExtensionValues.size() ? &ExtensionValues[index] : nullptr;
}

ExtensionValue* UserData::operator[](std::string_view key) {
    // Removing const is allowed here because this overload runs on a non-const object; the search
    // itself stays in one place.
    return const_cast<ExtensionValue*>(static_cast<const UserData&>(*this)[key]);
}

// The default stands for a missing counter only; a counter whose Total is 0 gives 0.
int UserData::GetTotal(std::string_view key, int defaultValue) const {
    const ExtensionValue* value = (*this)[key];
    return value ? value->Total : defaultValue;
}

int UserData::GetBest(std::string_view key, int defaultValue) const {
    const ExtensionValue* value = (*this)[key];
    return value ? value->Best : defaultValue;
}

void UserData::AddValue(const std::string& key, const ExtensionValue& value) {
    // An existing counter keeps its index, so its key needs no change. A new one is appended to
    // both lists, which keeps them paired.
    if (ExtensionValue* existing = (*this)[key]) {
        *existing = value;
        return;
    }
    ExtensionValueKeys.push_back(key);
    ExtensionValues.push_back(value);
}

std::string UserData::GetLoginSummary() const {
    return "First Login: " + FirstLoginDate().ToString("yyyy/MM/dd HH:mm") + "\nLast Login:  " +
           LastLoginDate().ToString("yyyy/MM/dd HH:mm");
}

void to_json(nlohmann::ordered_json& json, const UserData& d) {
    auto coins = nlohmann::ordered_json::array();
    // Empty pointers are skipped, so they do not come back as coins on the next load.
    for (const auto& coin : d.VirtualCoins)
        if (coin) coins.push_back(*coin);
    json = nlohmann::ordered_json{{"TotalGames", d.TotalGames},
                                  {"TotalClearedGames", d.TotalClearedGames},
                                  {"TotalLoginDays", d.TotalLoginDays},
                                  {"ContinuousLoginDays", d.ContinuousLoginDays},
                                  {"firstLongDateString", d.firstLongDateString},
                                  {"lastLongDateString", d.lastLongDateString},
                                  {"TotalSessions", d.TotalSessions},
                                  {"BestScore", d.BestScore},
                                  {"TotalScore", d.TotalScore},
                                  {"TotalContinues", d.TotalContinues},
                                  {"FirstInstallVersion", d.FirstInstallVersion},
                                  {"FirstInstallTime", d.FirstInstallTime},
                                  {"ExtensionValueKeys", d.ExtensionValueKeys},
                                  {"ExtensionValues", d.ExtensionValues},
                                  {"VirtualCoins", std::move(coins)}};
}

void from_json(const nlohmann::ordered_json& json, UserData& d) {
    using Storages::ReadIfPresent;
    Storages::RequireRecordObject(json, "UserData");
    // The copy serves two purposes: fields absent from the JSON keep their present values, and a
    // throw from a later field leaves d untouched.
    UserData read = d;
    ReadIfPresent(json, "TotalGames", read.TotalGames);
    ReadIfPresent(json, "TotalClearedGames", read.TotalClearedGames);
    ReadIfPresent(json, "TotalLoginDays", read.TotalLoginDays);
    ReadIfPresent(json, "ContinuousLoginDays", read.ContinuousLoginDays);
    ReadIfPresent(json, "firstLongDateString", read.firstLongDateString);
    ReadIfPresent(json, "lastLongDateString", read.lastLongDateString);
    ReadIfPresent(json, "TotalSessions", read.TotalSessions);
    ReadIfPresent(json, "BestScore", read.BestScore);
    ReadIfPresent(json, "TotalScore", read.TotalScore);
    ReadIfPresent(json, "TotalContinues", read.TotalContinues);
    ReadIfPresent(json, "FirstInstallVersion", read.FirstInstallVersion);
    ReadIfPresent(json, "FirstInstallTime", read.FirstInstallTime);
    ReadIfPresent(json, "ExtensionValueKeys", read.ExtensionValueKeys);
    ReadIfPresent(json, "ExtensionValues", read.ExtensionValues);
    if (auto it = json.find("VirtualCoins"); it != json.end()) {
        if (!it->is_array()) throw Storages::DamagedRecordError("field \"VirtualCoins\" is not a list");
        // A list that is present replaces the coins completely, even when it is empty; an absent
        // one keeps them. Only the copy's pointers are cleared, so the coins of d live on until
        // the final move. Code still holding an old coin afterwards no longer reaches the record.
        read.VirtualCoins.clear();
        for (const auto& entry : *it) {
            auto coin = std::make_shared<VirtualCoin>();
            // One damaged coin throws and so rejects the whole record, not just that entry.
            from_json(entry, *coin);
            read.VirtualCoins.push_back(std::move(coin));
        }
    }
    // The two lists pair up by position; a key without a value (or the reverse) pairs with nothing.
    if (read.ExtensionValueKeys.size() != read.ExtensionValues.size()) {
        engine::Log::Warning("UserDataManager.UserData: the extension keys and values differ in length; the extra "
                             "entries are dropped");
        const std::size_t n = std::min(read.ExtensionValueKeys.size(), read.ExtensionValues.size());
        // With 3 keys and 2 values, n is 2 and the third key goes. Equal lengths are what the
        // lookup in operator[] depends on.
        read.ExtensionValueKeys.resize(n);
        read.ExtensionValues.resize(n);
    }
    d = std::move(read);
}

}  // namespace Vellum::User
