#pragma once
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vellum/analytics/keys/IEventKey.h"

namespace Vellum::Analytics::Adapters {

/// Decides whether an event key is meant for an adapter. Filters are fixed once made and shared.
class EventKeyFilter {
public:
    virtual ~EventKeyFilter() = default;
    virtual bool IsTargetEventKey(const IEventKey& eventKey) const = 0;
};

using FilterPtr = std::shared_ptr<const EventKeyFilter>;

/// Every key.
class AllFilter : public EventKeyFilter {
public:
    bool IsTargetEventKey(const IEventKey&) const override { return true; }
};

/// Keys without parameters.
class ZeroArgFilter : public EventKeyFilter {
public:
    bool IsTargetEventKey(const IEventKey& eventKey) const override { return eventKey.ParameterCount() == 0; }
};

/// Keys with one parameter.
class OneArgFilter : public EventKeyFilter {
public:
    bool IsTargetEventKey(const IEventKey& eventKey) const override { return eventKey.ParameterCount() == 1; }
};

/// Keys whose event name is in a set (exact, case-sensitive).
class EventNameFilter : public EventKeyFilter {
public:
    using Names = std::set<std::string, std::less<>>;
    /// The set itself, not a copy: later changes to it count.
    explicit EventNameFilter(std::shared_ptr<const Names> eventNames);
    explicit EventNameFilter(std::initializer_list<std::string> eventNames);
    explicit EventNameFilter(const std::vector<std::string>& eventNames);
    bool IsTargetEventKey(const IEventKey& eventKey) const override;

private:
    std::shared_ptr<const Names> eventNames;
};

/// The very key objects of a list: identity, not name (two keys of one name are two keys).
class EventKeyListFilter : public EventKeyFilter {
public:
    using Keys = std::set<const IEventKey*>;
    /// The set itself, not a copy. The keys must outlive the filter.
    explicit EventKeyListFilter(std::shared_ptr<const Keys> eventKeys);
    explicit EventKeyListFilter(std::initializer_list<const IEventKey*> eventKeys);
    explicit EventKeyListFilter(const std::vector<const IEventKey*>& eventKeys);
    bool IsTargetEventKey(const IEventKey& eventKey) const override;

private:
    std::shared_ptr<const Keys> eventKeys;
};

/// The keys another filter refuses.
class NotFilter : public EventKeyFilter {
public:
    explicit NotFilter(FilterPtr inner);
    const FilterPtr& Inner() const { return inner; }
    bool IsTargetEventKey(const IEventKey& eventKey) const override;

private:
    FilterPtr inner;
};

/// The keys every member accepts (an empty and accepts every key); stops at the first refusal.
class AndFilter : public EventKeyFilter {
public:
    AndFilter() = default;
    AndFilter(std::initializer_list<FilterPtr> members);
    /// Appends a filter; an AndFilter is flattened into its members. Returns this filter.
    AndFilter& AddFilter(const FilterPtr& filter);
    const std::vector<FilterPtr>& Filters() const { return filters; }
    bool IsTargetEventKey(const IEventKey& eventKey) const override;

private:
    std::vector<FilterPtr> filters;
};

}  // namespace Vellum::Analytics::Adapters
