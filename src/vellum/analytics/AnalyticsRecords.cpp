/*
 * Holds the duplicate-free event log and converts both analytics records to and from JSON. Reading
 * the log goes through Add, so the rule that a name appears once also holds for stored data. Costs
 * pass through a pair of helpers that map an empty optional to null and back.
 */
#include "vellum/analytics/AnalyticsRecords.h"

#include <algorithm>

#include "vellum/storages/JsonField.h"

namespace Vellum::Analytics {

bool EventLogData::Contains(const std::string& name) const {
    return std::find(SentEventNames.begin(), SentEventNames.end(), name) != SentEventNames.end();
}

// Keeps the order of first sending. The search is linear, so the cost of each call grows with the
// number of distinct names. AnalyticsManager saves the log only when this returns true.
bool EventLogData::Add(const std::string& name) {
    if (Contains(name)) return false;
    SentEventNames.push_back(name);
    return true;
}

void to_json(nlohmann::ordered_json& json, const EventLogData& data) {
    json = nlohmann::ordered_json{{"SentEventNames", data.SentEventNames}};
}

void from_json(const nlohmann::ordered_json& json, EventLogData& data) {
    Storages::RequireRecordObject(json, "EventLogData");
    std::vector<std::string> names;
    Storages::ReadIfPresent(json, "SentEventNames", names);
    // A hand-edited record may repeat a name; the log holds each once.
    for (const std::string& name : names) data.Add(name);
}

namespace {
nlohmann::ordered_json Cost(const std::optional<double>& amount) {
    // Both branches build a JSON value explicitly because the conditional operator needs one
    // common type.
    return amount ? nlohmann::ordered_json(*amount) : nlohmann::ordered_json(nullptr);
}

// Three cases differ: a missing key leaves the field as it was, null clears it, and any other
// value goes through ReadField as a double.
void ReadCost(const nlohmann::ordered_json& json, const char* name, std::optional<double>& field) {
    auto it = json.find(name);
    if (it == json.end()) return;
    if (it->is_null()) field.reset();
    else field = Storages::ReadField<double>(*it, name);
}
}  // namespace

void to_json(nlohmann::ordered_json& json, const AttributionData& data) {
    // Each inner pair starts with a string, which makes the library build an object and not an
    // array. The keys must match those in from_json below.
    json = nlohmann::ordered_json{{"InitialNetwork", data.InitialNetwork},
                                  {"InitialCampaign", data.InitialCampaign},
                                  {"InitialCostAmount", Cost(data.InitialCostAmount)},
                                  {"InitialCostCurrency", data.InitialCostCurrency},
                                  {"LatestNetwork", data.LatestNetwork},
                                  {"LatestCampaign", data.LatestCampaign},
                                  {"LatestCostAmount", Cost(data.LatestCostAmount)},
                                  {"LatestCostCurrency", data.LatestCostCurrency}};
}

void from_json(const nlohmann::ordered_json& json, AttributionData& data) {
    Storages::RequireRecordObject(json, "AttributionData");
    Storages::ReadIfPresent(json, "InitialNetwork", data.InitialNetwork);
    Storages::ReadIfPresent(json, "InitialCampaign", data.InitialCampaign);
    ReadCost(json, "InitialCostAmount", data.InitialCostAmount);
    Storages::ReadIfPresent(json, "InitialCostCurrency", data.InitialCostCurrency);
    Storages::ReadIfPresent(json, "LatestNetwork", data.LatestNetwork);
    Storages::ReadIfPresent(json, "LatestCampaign", data.LatestCampaign);
    ReadCost(json, "LatestCostAmount", data.LatestCostAmount);
    Storages::ReadIfPresent(json, "LatestCostCurrency", data.LatestCostCurrency);
}

}  // namespace Vellum::Analytics
