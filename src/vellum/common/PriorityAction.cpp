/*
 * Builds, runs and compares prioritised actions; the comparison looks at the priority alone, so
 * two different actions of equal priority give 0.
 */
#include "vellum/common/PriorityAction.h"

#include <utility>

namespace Vellum {

PriorityAction PriorityAction::Create(std::int32_t priority, std::function<void()> action) {
    return PriorityAction{priority, std::move(action)};
}

void PriorityAction::Invoke() const {
    if (Action) Action();
}

int PriorityAction::CompareTo(const PriorityAction& other) const {
    return Priority < other.Priority ? -1 : (Priority > other.Priority ? 1 : 0);
}

}  // namespace Vellum
