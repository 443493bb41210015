/*
 * Chooses the filter for an adapter whose Send does nothing, so an accepted key is reported as
 * handled although nothing leaves.
 */
#include "vellum/analytics/adapters/TenjinAnalyticsAdapter.h"

#include <string>

#include "vellum/analytics/keys/DefaultEventKeys.h"

namespace Vellum::Analytics::Adapters {

// The names come from the same constants that the keys are built from, so both change together.
TenjinAnalyticsAdapter::TenjinAnalyticsAdapter()
    : FilteredAnalyticsAdapter({std::make_shared<const EventNameFilter>(std::initializer_list<std::string>{
          std::string(DefaultEventKeys::EventName::Play10Times),
          std::string(DefaultEventKeys::EventName::AdImpression5Times),
          std::string(DefaultEventKeys::EventName::ClearStageFirst)})}) {}

TenjinAnalyticsAdapter::TenjinAnalyticsAdapter(const std::vector<const IEventKey*>& acceptedKeys)
    : FilteredAnalyticsAdapter({std::make_shared<const EventKeyListFilter>(acceptedKeys)}) {}

}  // namespace Vellum::Analytics::Adapters
