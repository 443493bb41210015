/*
 * Builds the attribution adapter from the configured event ids and forwards events to
 * AdjustAnalytics with key and values unchanged.
 */
#include "vellum/analytics/adapters/AdjustAnalyticsAdapter.h"

#include "vellum/analytics/AdjustEventManager.h"
#include "vellum/analytics/adapters/EventKeyFilterExtensions.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/analytics/services/AdjustAnalytics.h"

namespace Vellum::Analytics::Adapters {

std::shared_ptr<AdjustAnalyticsAdapter> AdjustAnalyticsAdapter::CreateDefault() {
    // GetIds returns a copy, so ids configured later have no effect on an adapter that already
    // exists. With no ids configured the name filter accepts nothing.
    const std::set<std::string> ids = AdjustEventManager::Instance().GetIds();
    auto configured = std::make_shared<const EventNameFilter>(std::vector<std::string>(ids.begin(), ids.end()));
    // Revenue reaches the attribution service through its own revenue report, never as an event.
    auto notRevenue = EventKeyFilterExtensions::Not(std::make_shared<const EventNameFilter>(
        std::initializer_list<std::string>{std::string(DefaultEventKeys::EventName::PaidAdRevenue)}));
    // Both conditions sit in one And filter, so a revenue event is refused even if its id is
    // configured.
    return std::make_shared<AdjustAnalyticsAdapter>(
        std::vector<FilterPtr>{EventKeyFilterExtensions::And(configured, notRevenue)});
}

void AdjustAnalyticsAdapter::Send(const IEventKey& eventKey, const EventValues& parameters) {
    AdjustAnalytics::Instance().SendEvent(eventKey, parameters);
}

}  // namespace Vellum::Analytics::Adapters
