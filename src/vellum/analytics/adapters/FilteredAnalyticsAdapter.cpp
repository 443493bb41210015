/*
 * Passes an event to Send at most once per call, at the first non-null filter accepting its key,
 * and reports whether one did.
 */
#include "vellum/analytics/adapters/FilteredAnalyticsAdapter.h"

namespace Vellum::Analytics::Adapters {

bool FilteredAnalyticsAdapter::_SendEvent(const IEventKey& eventKey, const EventValues& parameters) {
    for (const FilterPtr& filter : filters) {
        if (filter && filter->IsTargetEventKey(eventKey)) {
            Send(eventKey, parameters);
            return true;
        }
    }
    return false;
}

}  // namespace Vellum::Analytics::Adapters
