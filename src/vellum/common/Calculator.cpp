/*
 * Names comparison operations as letter codes or symbols and evaluates boolean operations picked
 * at run time. The two naming functions and the boolean Calculate share one fallback: an unlisted
 * value falls out of the switch, is logged through LogUnexpected and yields a fixed result. No
 * state is kept between calls.
 */
#include "vellum/common/Calculator.h"

#include "engine/core/Log.h"

namespace Vellum {

void Calculator::LogUnexpected(int op) { engine::Log::Error("unexpected operation type " + std::to_string(op)); }

std::string Calculator::ToShortString(CompareOperation op) {
    switch (op) {
        case CompareOperation::Equal: return "EQ";
        case CompareOperation::NotEqual: return "NOT";
        case CompareOperation::Greater: return "GT";
        case CompareOperation::Less: return "LT";
        case CompareOperation::GreaterThanOrEqualTo: return "GTE";
        case CompareOperation::LessThanOrEqualTo: return "LTE";
    }
    // Reached just when op holds a number cast from outside the enumeration, since each listed
    // case returns.
    LogUnexpected(static_cast<int>(op));
    return "";
}

std::string Calculator::ToMarkString(CompareOperation op) {
    switch (op) {
        case CompareOperation::Equal: return "==";
        case CompareOperation::NotEqual: return "!=";
        case CompareOperation::Greater: return ">";
        case CompareOperation::Less: return "<";
        case CompareOperation::GreaterThanOrEqualTo: return ">=";
        case CompareOperation::LessThanOrEqualTo: return "<=";
    }
    LogUnexpected(static_cast<int>(op));
    return "";
}

std::vector<std::string> Calculator::MarkStringListOfCompareOp() {
    std::vector<std::string> marks;
    // Walks the numeric values 0 to 5, so the enumeration must stay gapless with LessThanOrEqualTo
    // last; a gap would add an empty, logged entry.
    for (int op = 0; op <= static_cast<int>(CompareOperation::LessThanOrEqualTo); ++op)
        marks.push_back(ToMarkString(static_cast<CompareOperation>(op)));
    return marks;
}

bool Calculator::Calculate(bool a, BooleanOperation op, bool b) {
    switch (op) {
        case BooleanOperation::And: return a && b;
        case BooleanOperation::Or: return a || b;
        case BooleanOperation::Xor: return a != b;
    }
    LogUnexpected(static_cast<int>(op));
    return true;
}

}  // namespace Vellum
