#pragma once
#include <cstdint>

namespace Vellum {

/// A three-valued truth: false, not known yet, true.
enum class Ternary : std::int32_t {
    False = -1,
    Undefined = 0,
    True = 1
};

/// Tests and logic on Ternary; Undefined spreads through And, Or and Xor.
class TernaryExtensions {
public:
    static bool IsUndefined(Ternary v) { return v == Ternary::Undefined; }
    static bool IsDefined(Ternary v) { return v != Ternary::Undefined; }
    static bool IsTrue(Ternary v) { return v == Ternary::True; }
    static bool IsNotTrue(Ternary v) { return v != Ternary::True; }
    static bool IsFalse(Ternary v) { return v == Ternary::False; }
    static bool IsNotFalse(Ternary v) { return v != Ternary::False; }
    /// The boolean; std::invalid_argument for Undefined (test IsDefined first).
    static bool Value(Ternary v);
    /// Stores True or False in the caller's variable.
    static void Set(Ternary& v, bool value) { v = FromBool(value); }
    static Ternary FromBool(bool value) { return value ? Ternary::True : Ternary::False; }
    static Ternary Not(Ternary v);
    static Ternary And(Ternary a, Ternary b);
    static Ternary Or(Ternary a, Ternary b);
    static Ternary Xor(Ternary a, Ternary b);
};

}  // namespace Vellum
