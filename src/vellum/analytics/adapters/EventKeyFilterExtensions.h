#pragma once
#include "vellum/analytics/adapters/EventKeyFilter.h"

namespace Vellum::Analytics::Adapters {

/// Combines filters: And flattens nested ands, Not removes a double negation.
class EventKeyFilterExtensions {
public:
    /// A new AndFilter of both (their members, where they are AndFilters themselves).
    static FilterPtr And(const FilterPtr& first, const FilterPtr& second);
    /// The inner filter of a NotFilter itself; otherwise a new NotFilter of filter.
    static FilterPtr Not(const FilterPtr& filter);
};

}  // namespace Vellum::Analytics::Adapters
