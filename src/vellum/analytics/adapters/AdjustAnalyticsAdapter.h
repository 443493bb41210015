#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vellum/analytics/adapters/FilteredAnalyticsAdapter.h"

namespace Vellum::Analytics::Adapters {

/// Sends to the attribution service the events it has tokens for.
class AdjustAnalyticsAdapter : public FilteredAnalyticsAdapter {
public:
    using FilteredAnalyticsAdapter::FilteredAnalyticsAdapter;
    /// The events configured in AdjustEventManager (taken now), never "ad_revenue_paid".
    static std::shared_ptr<AdjustAnalyticsAdapter> CreateDefault();

protected:
    void Send(const IEventKey& eventKey, const EventValues& parameters) override;
};

}  // namespace Vellum::Analytics::Adapters
