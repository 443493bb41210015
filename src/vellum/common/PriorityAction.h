#pragma once
#include <compare>
#include <cstdint>
#include <functional>

namespace Vellum {

/// An action with an integer priority, ordered by priority (the ad load queue's element).
struct PriorityAction {
    std::int32_t Priority = 0;
    std::function<void()> Action;

    static PriorityAction Create(std::int32_t priority, std::function<void()> action);
    /// Runs the action when there is one.
    void Invoke() const;
    /// Negative, zero or positive as this priority is below, equal to or above other's.
    int CompareTo(const PriorityAction& other) const;

    friend std::strong_ordering operator<=>(const PriorityAction& a, const PriorityAction& b) {
        return a.Priority <=> b.Priority;
    }
    friend bool operator==(const PriorityAction& a, const PriorityAction& b) { return a.Priority == b.Priority; }
};

}  // namespace Vellum
