#pragma once
#include <memory>
#include <vector>

#include "vellum/analytics/adapters/FilteredAnalyticsAdapter.h"

namespace Vellum::Analytics::Adapters {

/// The adapter of a further attribution service that the framework keeps but never registers:
/// it filters like one and sends nothing.
class TenjinAnalyticsAdapter : public FilteredAnalyticsAdapter {
public:
    /// "play_10_times", "ad_impression_5_times" and "stage_first_end".
    TenjinAnalyticsAdapter();
    /// Exactly these key objects.
    explicit TenjinAnalyticsAdapter(const std::vector<const IEventKey*>& acceptedKeys);

protected:
    void Send(const IEventKey&, const EventValues&) override {}
};

}  // namespace Vellum::Analytics::Adapters
