#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Vellum::Analytics {

/// The names of every event ever sent, each once, in the order first sent ("AnalyticsManagerEventLog").
struct EventLogData {
    std::vector<std::string> SentEventNames;

    bool Contains(const std::string& name) const;
    /// Appends an absent name; true when it did.
    bool Add(const std::string& name);
};

/// The install attribution: the first non-organic one and the latest ("AnalyticsManagerAttribution").
struct AttributionData {
    std::string InitialNetwork;
    std::string InitialCampaign;
    std::optional<double> InitialCostAmount;
    std::string InitialCostCurrency;
    std::string LatestNetwork;
    std::string LatestCampaign;
    std::optional<double> LatestCostAmount;
    std::string LatestCostCurrency;
};

void to_json(nlohmann::ordered_json& json, const EventLogData& data);
void from_json(const nlohmann::ordered_json& json, EventLogData& data);
/// A cost without a value is stored as null.
void to_json(nlohmann::ordered_json& json, const AttributionData& data);
void from_json(const nlohmann::ordered_json& json, AttributionData& data);

}  // namespace Vellum::Analytics
