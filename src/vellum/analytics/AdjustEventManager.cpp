/*
 * Keeps a list of event ids with their tokens, filled from JSON settings, and answers lookups in
 * it. Apart from that it reads and writes an encrypted local record of sent event ids, held in
 * logData between GetSentEventIdsInObsolescence and SaveData.
 */
#include "vellum/analytics/AdjustEventManager.h"

#include <utility>

#include "vellum/storages/JsonField.h"
#include "vellum/storages/LocalPrefs.h"

namespace Vellum::Analytics {

namespace {
std::string Trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(space);
    // Text that is empty or all whitespace has no first character to keep and gives an empty
    // string.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(space);
    return std::string(text.substr(first, last - first + 1));
}
}  // namespace

// Only the id is trimmed here; Trim strips the token as well.
AdjustEvent::AdjustEvent(std::string_view id, std::string token) : id(Trimmed(id)), token(std::move(token)) {}

void AdjustEvent::Trim() {
    id = Trimmed(id);
    token = Trimmed(token);
}

void to_json(nlohmann::ordered_json& json, const AdjustEventLogData& data) {
    json = nlohmann::ordered_json{{"SentEventIds", data.SentEventIds}};
}

void from_json(const nlohmann::ordered_json& json, AdjustEventLogData& data) {
    Storages::RequireRecordObject(json, "AdjustEventLogData");
    Storages::ReadIfPresent(json, "SentEventIds", data.SentEventIds);
}

void AdjustEventManager::Init() {
    if (IsInitialized()) return;
    SettingsObject::Init();
}

std::set<std::string> AdjustEventManager::GetIds() const {
    // A set, so ids listed twice appear once and come out sorted.
    std::set<std::string> ids;
    for (const AdjustEvent& event : adjustEvents) ids.insert(event.id);
    return ids;
}

std::optional<std::string> AdjustEventManager::GetToken(const std::string& id) const {
    // The first entry wins when an id is repeated. The comparison is exact and the argument is not
    // trimmed, so " a" does not find "a". An entry with an empty token returns that empty string,
    // not nullopt.
    for (const AdjustEvent& event : adjustEvents)
        if (event.id == id) return event.token;
    return std::nullopt;
}

std::vector<std::string> AdjustEventManager::GetSentEventIdsInObsolescence() {
    // Replaces whatever logData held, so changes not yet saved are lost. When nothing loads, the
    // caller gets an empty list and SaveData has nothing to write.
    logData = IOUtility::LocalPrefs::LoadEncryptedObject<AdjustEventLogData>(std::string(LegacyLogKey));
    return logData ? logData->SentEventIds : std::vector<std::string>{};
}

void AdjustEventManager::SaveData() {
    if (logData) IOUtility::LocalPrefs::SaveEncryptedObject(std::string(LegacyLogKey), *logData);
}

void from_json(const nlohmann::ordered_json& json, AdjustEventManager& manager) {
    auto it = json.find("adjustEvents");
    // Without the key the manager keeps the events it has.
    if (it == json.end()) return;
    if (!it->is_array()) throw Storages::DamagedRecordError("adjustEvents is not a list");
    // Collected in a local list first, so an entry that throws halfway leaves the manager's events
    // untouched.
    std::vector<AdjustEvent> events;
    for (const auto& entry : *it) {
        AdjustEvent event;
        Storages::RequireRecordObject(entry, "AdjustEvent");
        Storages::ReadIfPresent(entry, "id", event.id);
        Storages::ReadIfPresent(entry, "token", event.token);
        event.Trim();
        events.push_back(std::move(event));
    }
    manager.adjustEvents = std::move(events);
}

}  // namespace Vellum::Analytics
