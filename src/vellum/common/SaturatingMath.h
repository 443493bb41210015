#pragma once
#include <limits>
#include <type_traits>

namespace Vellum {

/// a + b held at the type's limits instead of overflowing: stored numbers can be edited to any
/// value of their type, and arithmetic on them must still be defined.
template <class T>
constexpr T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>, "integers only");
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > T{0} ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

/// a − b held at the type's limits instead of overflowing.
template <class T>
constexpr T SaturatingSub(T a, T b) {
    static_assert(std::is_integral_v<T>, "integers only");
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < T{0} ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace Vellum
