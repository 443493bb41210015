/*
 * Hands events to the FirebaseAnalytics instance, each one only after the inherited filtering has
 * accepted its key.
 */
#include "vellum/analytics/adapters/FirebaseAnalyticsAdapter.h"

#include "vellum/analytics/adapters/EventKeyFilterExtensions.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/analytics/services/FirebaseAnalytics.h"

namespace Vellum::Analytics::Adapters {

std::shared_ptr<FirebaseAnalyticsAdapter> FirebaseAnalyticsAdapter::CreateDefault() {
    auto installer = std::make_shared<const EventNameFilter>(
        std::initializer_list<std::string>{std::string(DefaultEventKeys::EventName::RegisterInstaller)});
    // The negated filter has to be in the list: with an empty list the base class accepts no key
    // at all.
    return std::make_shared<FirebaseAnalyticsAdapter>(std::vector<FilterPtr>{EventKeyFilterExtensions::Not(installer)});
}

void FirebaseAnalyticsAdapter::Send(const IEventKey& eventKey, const EventValues& parameters) {
    FirebaseAnalytics::Instance().SendEvent(eventKey, parameters);
}

}  // namespace Vellum::Analytics::Adapters
