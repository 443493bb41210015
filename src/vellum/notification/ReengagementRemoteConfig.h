#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "vellum/notification/ReengagementNotification.h"
#include "vellum/remote_config/RemoteConfigJson.h"

namespace Vellum::Notification {

/// The come-back notifications a configuration document (the remote value "reengagement" or the
/// packaged default) describes: {"notifications": [{"title", "body", "badge", "delay", "time",
/// "repeat"}, ...]}.
class ReengagementRemoteConfig : public RemoteConfig::RemoteConfigJson {
public:
    /// In document order; a null entry stays as an empty slot and is never valid.
    std::vector<std::optional<ReengagementNotification>> notifications;

    /// The entries that exist and are valid now, in order; they also replace `notifications`.
    std::vector<ReengagementNotification*> GetValidNotifications();

    /// "ReengagementNotifications: " then one line "  [Reengagement: ...]" per entry.
    std::string ToString();

    /// The document read from text (Json holds the text); none when it is not JSON, not an
    /// object, or a member has the wrong kind. Never throws.
    static std::optional<ReengagementRemoteConfig> Parse(std::string_view json);
};

/// Reads "notifications" when present; a member of the wrong kind throws
/// Storages::DamagedRecordError.
void from_json(const nlohmann::ordered_json& json, ReengagementRemoteConfig& config);

}  // namespace Vellum::Notification
