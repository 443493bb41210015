/*
 * Turns an event into one text line, pairing values with parameter names by position, and logs it;
 * every event that fits its key is accepted.
 */
#include "vellum/analytics/adapters/LogAnalyticsAdapter.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace Vellum::Analytics::Adapters {

std::string LogAnalyticsAdapter::Line(const IEventKey& eventKey, const EventValues& parameters) {
    const auto& names = eventKey.ParameterNames();
    // Fewer values than names pass and the surplus names are left out; this check keeps names[i]
    // in range below.
    if (parameters.size() > names.size())
        throw std::out_of_range("LogAnalyticsAdapter: " + eventKey.EventName() + " has more values than names");
    std::string line = "AnalyticsEvent:" + eventKey.EventName();
    for (std::size_t i = 0; i < parameters.size(); ++i) line += ", " + names[i] + "=" + ToText(parameters[i]);
    return line;
}

bool LogAnalyticsAdapter::_SendEvent(const IEventKey& eventKey, const EventValues& parameters) {
    engine::Log::Info(Line(eventKey, parameters));
    return true;
}

}  // namespace Vellum::Analytics::Adapters
