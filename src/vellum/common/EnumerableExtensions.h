#pragma once
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/random/Random.h"

namespace Vellum {

/// Helpers on sequences: random order and picks (from engine::Random), band names for numbers,
/// weighted picks, and the live objects of a list of handles.
class EnumerableExtensions {
public:
    /// The items ordered by a fresh uniform random key each.
    template <class T>
    static std::vector<T> Shuffle(std::vector<T> items) {
        std::vector<std::pair<float, std::size_t>> keys;
        keys.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(engine::Random::value(), i);
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(items.size());
        for (const auto& k : keys) out.push_back(std::move(items[k.second]));
        return out;
    }

    /// One element at a uniform random index; std::invalid_argument when empty.
    template <class T>
    static const T& Sample(const std::vector<T>& items) {
        if (items.empty()) throw std::invalid_argument("EnumerableExtensions.Sample: the sequence is empty");
        return items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
    }

    /// As Sample, or T{} when empty.
    template <class T>
    static T SampleOrDefault(const std::vector<T>& items) {
        return items.empty() ? T{} : Sample(items);
    }

    /// The band `value` falls in, for ascending limits: [10, 20] gives "0~10", "11~20", "21~".
    static std::string GetGroupName(const std::vector<int>& groups, int value);
    /// As above with float limits; a band starts at the previous limit itself.
    static std::string GetGroupName(const std::vector<float>& groups, float value);
    /// Logs an error and gives false for a negative, repeated or out-of-order limit.
    static bool IsValidGroups(const std::vector<int>& groups);
    static bool IsValidGroups(const std::vector<float>& groups);

    /// A random index, each with probability weight / sum of positive weights; non-positive
    /// weights are never picked; -1 when no weight is positive.
    static int GetRandomIndex(const std::vector<float>& rates);
    static int GetRandomIndex(const std::vector<int>& rates);
    /// Logs an error and gives false when a weight is negative.
    static bool IsValidRates(const std::vector<float>& rates);
    static bool IsValidRates(const std::vector<int>& rates);

    /// The targets of the handles that are still alive, in order.
    template <class T>
    static std::vector<T*> AliveObjects(const std::vector<engine::Ref<T>>& refs) {
        std::vector<T*> out;
        for (const auto& r : refs)
            if (T* t = r.get()) out.push_back(t);
        return out;
    }
    /// The handles that are still alive, in order.
    template <class T>
    static std::vector<engine::Ref<T>> Alives(const std::vector<engine::Ref<T>>& refs) {
        std::vector<engine::Ref<T>> out;
        for (const auto& r : refs)
            if (r) out.push_back(r);
        return out;
    }
};

}  // namespace Vellum
