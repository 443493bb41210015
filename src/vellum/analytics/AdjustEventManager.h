#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"

namespace Vellum::Analytics {

/// One framework event the attribution service tracks, and that service's token for it.
struct AdjustEvent {
    AdjustEvent() = default;
    /// The id is trimmed.
    AdjustEvent(std::string_view id, std::string token);
    std::string id;
    std::string token;
    /// Trims both strings.
    void Trim();
};

/// The legacy record of the events the attribution layer once sent ("AdjustEventLog").
struct AdjustEventLogData {
    std::vector<std::string> SentEventIds;
};
void to_json(nlohmann::ordered_json& json, const AdjustEventLogData& data);
void from_json(const nlohmann::ordered_json& json, AdjustEventLogData& data);

/// Maps framework event names to the attribution service's event tokens (project settings),
/// and keeps the legacy sent-event list that the analytics manager's log starts from.
class AdjustEventManager : public SettingsObject<AdjustEventManager> {
public:
    static constexpr std::string_view TypeName = "AdjustEventManager";
    static constexpr std::string_view LegacyLogKey = "AdjustEventLog";

    std::vector<AdjustEvent> adjustEvents;

    void Init() override;
    /// Every configured id.
    std::set<std::string> GetIds() const;
    /// The token of the first entry with exactly this id.
    std::optional<std::string> GetToken(const std::string& id) const;
    /// The stored legacy list (empty when none); the record is kept for SaveData.
    std::vector<std::string> GetSentEventIdsInObsolescence();
    /// Writes the kept legacy record back.
    void SaveData();

private:
    std::optional<AdjustEventLogData> logData;
};

/// Reads "adjustEvents": a list of {"id", "token"} objects, each trimmed.
void from_json(const nlohmann::ordered_json& json, AdjustEventManager& manager);

}  // namespace Vellum::Analytics
