#pragma once
#include <initializer_list>
#include <utility>
#include <vector>

#include "vellum/analytics/adapters/AnalyticsAdapter.h"
#include "vellum/analytics/adapters/EventKeyFilter.h"

namespace Vellum::Analytics::Adapters {

/// An adapter that sends a key once when any of its filters accepts it (all of them: an
/// AndFilter), and nothing with no filters.
class FilteredAnalyticsAdapter : public AnalyticsAdapter {
public:
    FilteredAnalyticsAdapter() = default;
    explicit FilteredAnalyticsAdapter(std::vector<FilterPtr> filters) : filters(std::move(filters)) {}

    bool _SendEvent(const IEventKey& eventKey, const EventValues& parameters) final;
    /// Appends the filters in order.
    void AddFilter(std::initializer_list<FilterPtr> added) { filters.insert(filters.end(), added); }
    const std::vector<FilterPtr>& Filters() const { return filters; }

protected:
    /// The conversion for this adapter's service; called only for accepted keys.
    virtual void Send(const IEventKey& eventKey, const EventValues& parameters) = 0;

private:
    std::vector<FilterPtr> filters;
};

}  // namespace Vellum::Analytics::Adapters
