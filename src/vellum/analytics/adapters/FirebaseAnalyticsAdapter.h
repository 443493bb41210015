#pragma once
#include <memory>
#include <vector>

#include "vellum/analytics/adapters/FilteredAnalyticsAdapter.h"

namespace Vellum::Analytics::Adapters {

/// Sends events to the analytics service.
class FirebaseAnalyticsAdapter : public FilteredAnalyticsAdapter {
public:
    using FilteredAnalyticsAdapter::FilteredAnalyticsAdapter;
    /// Every event but "register_installer".
    static std::shared_ptr<FirebaseAnalyticsAdapter> CreateDefault();

protected:
    void Send(const IEventKey& eventKey, const EventValues& parameters) override;
};

}  // namespace Vellum::Analytics::Adapters
