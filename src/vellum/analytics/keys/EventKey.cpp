/*
 * Stores what every key shares, replacing the event name and each parameter name with the
 * validName that EventKeyValidator returns.
 */
#include "vellum/analytics/keys/EventKey.h"

#include <utility>

#include "vellum/analytics/keys/EventKeyValidator.h"

namespace Vellum::Analytics {

EventKeyBase::EventKeyBase(std::string_view name, std::vector<std::string> names, std::vector<ParameterType> types)
    : eventName(EventKeyValidator::Validate(name).validName),
      parameterNames(std::move(names)),
      parameterTypes(std::move(types)) {
    // The loop variable is a reference, so the validated name overwrites the stored one and keeps
    // its position.
    for (std::string& parameterName : parameterNames) parameterName = EventKeyValidator::Validate(parameterName).validName;
}

}  // namespace Vellum::Analytics
