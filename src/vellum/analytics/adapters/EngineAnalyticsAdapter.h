#pragma once
#include <memory>
#include <vector>

#include "vellum/analytics/adapters/FilteredAnalyticsAdapter.h"

namespace Vellum::Analytics::Adapters {

/// Sends events to the engine's own analytics service as custom events.
class EngineAnalyticsAdapter : public FilteredAnalyticsAdapter {
public:
    using FilteredAnalyticsAdapter::FilteredAnalyticsAdapter;
    /// Every event.
    static std::shared_ptr<EngineAnalyticsAdapter> CreateDefault();

protected:
    void Send(const IEventKey& eventKey, const EventValues& parameters) override;
};

}  // namespace Vellum::Analytics::Adapters
