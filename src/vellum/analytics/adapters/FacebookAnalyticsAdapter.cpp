/*
 * Accepts every event through a single AllFilter and hands the key and values unchanged to the
 * shared FacebookAnalytics instance, which does any conversion the service needs.
 */
#include "vellum/analytics/adapters/FacebookAnalyticsAdapter.h"

#include "vellum/analytics/services/FacebookAnalytics.h"

namespace Vellum::Analytics::Adapters {

std::shared_ptr<FacebookAnalyticsAdapter> FacebookAnalyticsAdapter::CreateDefault() {
    return std::make_shared<FacebookAnalyticsAdapter>(std::vector<FilterPtr>{std::make_shared<const AllFilter>()});
}

void FacebookAnalyticsAdapter::Send(const IEventKey& eventKey, const EventValues& parameters) {
    FacebookAnalytics::Instance().SendEvent(eventKey, parameters);
}

}  // namespace Vellum::Analytics::Adapters
