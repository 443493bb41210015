/*
 * Turns an event into a custom event of the engine's service, pairing each declared parameter name
 * with the value at the same position.
 */
#include "vellum/analytics/adapters/EngineAnalyticsAdapter.h"

#include <map>
#include <stdexcept>

#include "vellum/analytics/sdk/AnalyticsSdks.h"

namespace Vellum::Analytics::Adapters {

std::shared_ptr<EngineAnalyticsAdapter> EngineAnalyticsAdapter::CreateDefault() {
    return std::make_shared<EngineAnalyticsAdapter>(std::vector<FilterPtr>{std::make_shared<const AllFilter>()});
}

void EngineAnalyticsAdapter::Send(const IEventKey& eventKey, const EventValues& parameters) {
    auto service = Sdk::EngineAnalytics::Current();
    // An event without values goes out by name alone, before the count check below.
    if (parameters.empty()) {
        service->CustomEvent(eventKey.EventName());
        return;
    }
    const auto& names = eventKey.ParameterNames();
    const std::size_t count = static_cast<std::size_t>(eventKey.ParameterCount());
    // Checked before the loop so that indexing parameters stays in range. Two values for three
    // declared parameters throw, and AnalyticsManager logs that and moves on; values beyond the
    // declared count are ignored.
    if (parameters.size() < count)
        throw std::out_of_range("EngineAnalyticsAdapter.Send: " + eventKey.EventName() + " lacks values");
    std::map<std::string, Sdk::TypedValue> values;
    for (std::size_t i = 0; i < count; ++i) values[names[i]] = parameters[i];  // a repeated name keeps the later
    service->CustomEvent(eventKey.EventName(), values);
}

}  // namespace Vellum::Analytics::Adapters
