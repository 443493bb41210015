/*
 * Strict three-valued logic: And, Or and Xor give Undefined when either operand is Undefined, so
 * the Value calls after that test cannot throw.
 */
#include "vellum/common/Ternary.h"

#include <stdexcept>

namespace Vellum {

bool TernaryExtensions::Value(Ternary v) {
    if (v == Ternary::True) return true;
    if (v == Ternary::False) return false;
    throw std::invalid_argument("Ternary.Value: the value is Undefined");
}

Ternary TernaryExtensions::Not(Ternary v) {
    if (v == Ternary::Undefined) return v;
    return v == Ternary::True ? Ternary::False : Ternary::True;
}

// An Undefined operand wins even where the other one would settle the answer: And(False,
// Undefined) is Undefined, not False.
Ternary TernaryExtensions::And(Ternary a, Ternary b) {
    if (IsUndefined(a) || IsUndefined(b)) return Ternary::Undefined;
    return FromBool(Value(a) && Value(b));
}

Ternary TernaryExtensions::Or(Ternary a, Ternary b) {
    if (IsUndefined(a) || IsUndefined(b)) return Ternary::Undefined;
    return FromBool(Value(a) || Value(b));
}

Ternary TernaryExtensions::Xor(Ternary a, Ternary b) {
    if (IsUndefined(a) || IsUndefined(b)) return Ternary::Undefined;
    return FromBool(Value(a) != Value(b));
}

}  // namespace Vellum
