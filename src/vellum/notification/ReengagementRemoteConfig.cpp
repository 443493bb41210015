/*
 * Reads a notification document into entries and narrows them to the valid ones. Parse turns text
 * into an object, from_json fills the list, and GetValidNotifications later prunes that list in
 * place, so a configuration shrinks as its entries lapse.
 */
#include "vellum/notification/ReengagementRemoteConfig.h"

#include <exception>
#include <utility>

#include "vellum/storages/JsonField.h"

namespace Vellum::Notification {

std::vector<ReengagementNotification*> ReengagementRemoteConfig::GetValidNotifications() {
    std::vector<std::optional<ReengagementNotification>> kept;
    for (auto& entry : notifications)
        if (entry && entry->IsValid()) kept.push_back(std::move(entry));
    // The pointers must be taken after this assignment, from the list that stays; the next call
    // replaces that list and leaves them dangling.
    notifications = std::move(kept);
    std::vector<ReengagementNotification*> valid;
    valid.reserve(notifications.size());
    for (auto& entry : notifications) valid.push_back(&*entry);
    return valid;
}

std::string ReengagementRemoteConfig::ToString() {
    std::string text = "ReengagementNotifications: ";
    for (auto& entry : notifications) text += "\n  " + (entry ? entry->ToString() : std::string("[Reengagement: Undefined]"));
    return text;
}

std::optional<ReengagementRemoteConfig> ReengagementRemoteConfig::Parse(std::string_view json) {
    try {
        const auto parsed = nlohmann::ordered_json::parse(json);
        if (!parsed.is_object()) return std::nullopt;
        ReengagementRemoteConfig config;
        from_json(parsed, config);
        config.Json = std::string(json);
        return config;
    } catch (const std::exception&) {
        // Malformed JSON and a member of the wrong kind both end here, so callers get an empty
        // optional instead of an exception.
        return std::nullopt;
    }
}

void from_json(const nlohmann::ordered_json& json, ReengagementRemoteConfig& config) {
    Storages::RequireRecordObject(json, "ReengagementRemoteConfig");
    const auto it = json.find("notifications");
    if (it == json.end() || it->is_null()) return;
    if (!it->is_array()) throw Storages::DamagedRecordError("field \"notifications\" is not a list");
    // Built aside, so a bad entry throws with config.notifications unchanged.
    std::vector<std::optional<ReengagementNotification>> read;
    read.reserve(it->size());
    for (const auto& entry : *it) {
        if (entry.is_null()) {
            read.emplace_back();
            continue;
        }
        ReengagementNotification notification;
        from_json(entry, notification);
        read.emplace_back(std::move(notification));
    }
    config.notifications = std::move(read);
}

}  // namespace Vellum::Notification
