#pragma once
#include <memory>
#include <vector>

#include "vellum/analytics/adapters/FilteredAnalyticsAdapter.h"

namespace Vellum::Analytics::Adapters {

/// Sends events to the social network's app-event service.
class FacebookAnalyticsAdapter : public FilteredAnalyticsAdapter {
public:
    using FilteredAnalyticsAdapter::FilteredAnalyticsAdapter;
    /// Every event.
    static std::shared_ptr<FacebookAnalyticsAdapter> CreateDefault();

protected:
    void Send(const IEventKey& eventKey, const EventValues& parameters) override;
};

}  // namespace Vellum::Analytics::Adapters
