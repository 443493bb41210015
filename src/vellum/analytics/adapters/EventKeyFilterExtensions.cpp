/*
 * Builds combined filters as new shared objects and leaves the filters passed in unchanged.
 */
#include "vellum/analytics/adapters/EventKeyFilterExtensions.h"

#include <memory>

namespace Vellum::Analytics::Adapters {

FilterPtr EventKeyFilterExtensions::And(const FilterPtr& first, const FilterPtr& second) {
    return std::make_shared<const AndFilter>(std::initializer_list<FilterPtr>{first, second});
}

FilterPtr EventKeyFilterExtensions::Not(const FilterPtr& filter) {
    // Not(Not(f)) hands back f itself, the same shared object, which avoids stacking two
    // negations.
    if (auto negation = std::dynamic_pointer_cast<const NotFilter>(filter)) return negation->Inner();
    return std::make_shared<const NotFilter>(filter);
}

}  // namespace Vellum::Analytics::Adapters
