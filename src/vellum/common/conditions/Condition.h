#pragma once
#include <memory>
#include <string>

namespace Vellum::Conditions {

/// A predicate that paces ads: asked on every show request of its placement, it reads live
/// counters and clocks and keeps no state beyond its parameters. Immutable once built.
class Condition {
public:
    virtual ~Condition() = default;
    /// Whether an ad may be shown now. Main thread.
    virtual bool IsSatisfied() const = 0;
    /// The text for logs: the class name unless a subclass says more.
    virtual std::string ToString() const = 0;
};

/// Conditions are shared: the same object may sit in several compositions and placements.
using ConditionPtr = std::shared_ptr<const Condition>;

}  // namespace Vellum::Conditions
