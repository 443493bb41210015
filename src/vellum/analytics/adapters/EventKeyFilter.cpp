/*
 * Implements the filters that decide which event keys an adapter accepts, by name, by key object,
 * or by combining other filters. Constructors replace or drop missing inputs, so the tests need
 * few null checks. NotFilter and AndFilter ask their inner filters at each call and cache nothing.
 */
#include "vellum/analytics/adapters/EventKeyFilter.h"

#include <utility>

namespace Vellum::Analytics::Adapters {

// Inside the initializer eventNames means the parameter, which is tested before it is moved. A
// null set becomes an empty one, which accepts no key.
EventNameFilter::EventNameFilter(std::shared_ptr<const Names> eventNames)
    : eventNames(eventNames ? std::move(eventNames) : std::make_shared<const Names>()) {}
EventNameFilter::EventNameFilter(std::initializer_list<std::string> names)
    : eventNames(std::make_shared<const Names>(names.begin(), names.end())) {}
EventNameFilter::EventNameFilter(const std::vector<std::string>& names)
    : eventNames(std::make_shared<const Names>(names.begin(), names.end())) {}

bool EventNameFilter::IsTargetEventKey(const IEventKey& eventKey) const {
    return eventNames->count(eventKey.EventName()) > 0;
}

EventKeyListFilter::EventKeyListFilter(std::shared_ptr<const Keys> eventKeys)
    : eventKeys(eventKeys ? std::move(eventKeys) : std::make_shared<const Keys>()) {}
EventKeyListFilter::EventKeyListFilter(std::initializer_list<const IEventKey*> keys)
    : eventKeys(std::make_shared<const Keys>(keys.begin(), keys.end())) {}
EventKeyListFilter::EventKeyListFilter(const std::vector<const IEventKey*>& keys)
    : eventKeys(std::make_shared<const Keys>(keys.begin(), keys.end())) {}

// Looks up the address of the key, so a copy of a listed key is refused.
bool EventKeyListFilter::IsTargetEventKey(const IEventKey& eventKey) const { return eventKeys->count(&eventKey) > 0; }

NotFilter::NotFilter(FilterPtr inner) : inner(std::move(inner)) {}

// A missing inner filter accepts nothing, so its negation accepts every key.
bool NotFilter::IsTargetEventKey(const IEventKey& eventKey) const {
    return !(inner && inner->IsTargetEventKey(eventKey));
}

// Goes through AddFilter so that nulls are skipped and nested ands flattened here too.
AndFilter::AndFilter(std::initializer_list<FilterPtr> members) {
    for (const FilterPtr& member : members) AddFilter(member);
}

// A null filter is skipped and so restricts nothing. The members of a nested and are copied:
// adding And(b, c) after a gives a, b, c, and filters added to the nested one later do not show up
// here. One level is enough because the nested filter was itself built flat.
AndFilter& AndFilter::AddFilter(const FilterPtr& filter) {
    if (!filter) return *this;
    if (auto nested = std::dynamic_pointer_cast<const AndFilter>(filter))
        filters.insert(filters.end(), nested->filters.begin(), nested->filters.end());
    else
        filters.push_back(filter);
    return *this;
}

bool AndFilter::IsTargetEventKey(const IEventKey& eventKey) const {
    for (const FilterPtr& filter : filters)
        if (!filter->IsTargetEventKey(eventKey)) return false;
    return true;
}

}  // namespace Vellum::Analytics::Adapters
