#pragma once
#include <chrono>
#include <map>
#include <string>

#include "vellum/analytics/sdk/SdkValues.h"

namespace platform::analytics {

using Vellum::Analytics::Sdk::TypedParams;
using Vellum::Analytics::Sdk::TypedValue;

/// What a service would transmit, kept as given until it is written: the calling thread only
/// copies it, the writer thread turns it into text.
struct RecordItem {
    std::chrono::system_clock::time_point time;  ///< UTC, when the service was handed the item
    std::string kind;  ///< "activation", "event", "user_property", "user_id", "ad_revenue", "attribution", "setting"
    std::string name;
    TypedParams params;  ///< in the order the framework gave them
};

/// The item as one JSON object on one line, without the line break:
/// {"time":"2026-01-02T03:04:05.678Z","kind":"event","name":"stage_start",
///  "params":{"level_name":{"type":"string","value":"1"}}}. A parameter name given twice keeps
/// both values, as the service would have received them.
std::string ToJsonLine(const RecordItem& item);

/// The UTC instant as ISO 8601 with milliseconds and a "Z".
std::string UtcTimestamp(std::chrono::system_clock::time_point time);

/// Parameters of the analytics service's three kinds, or of text only, as typed parameters.
TypedParams ToTyped(const Vellum::Analytics::Sdk::ServiceParams& params);
TypedParams ToTyped(const Vellum::Analytics::Sdk::TextParams& params);
TypedParams ToTyped(const std::map<std::string, TypedValue>& params);
TypedParams ToTyped(const std::map<std::string, std::string>& params);

}  // namespace platform::analytics
