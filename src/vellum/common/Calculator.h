#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Vellum {

/// Comparison and boolean operations chosen by value (show conditions, remote values).
class Calculator {
public:
    enum class CompareOperation : std::int32_t {
        Equal = 0,
        NotEqual = 1,
        Greater = 2,
        Less = 3,
        GreaterThanOrEqualTo = 4,
        LessThanOrEqualTo = 5
    };
    enum class BooleanOperation : std::int32_t {
        And = 0,
        Or = 1,
        Xor = 2
    };

    /// "EQ", "NOT", "GT", "LT", "GTE", "LTE"; "" (logged) for other values.
    static std::string ToShortString(CompareOperation op);
    /// "==", "!=", ">", "<", ">=", "<="; "" (logged) for other values.
    static std::string ToMarkString(CompareOperation op);
    /// The marks of every CompareOperation, in enum order.
    static std::vector<std::string> MarkStringListOfCompareOp();

    /// a op b; an operation outside the enumeration is logged and gives true.
    template <class T>
    static bool Calculate(const T& a, CompareOperation op, const T& b) {
        switch (op) {
            case CompareOperation::Equal: return a == b;
            case CompareOperation::NotEqual: return !(a == b);
            case CompareOperation::Greater: return b < a;
            case CompareOperation::Less: return a < b;
            case CompareOperation::GreaterThanOrEqualTo: return !(a < b);
            case CompareOperation::LessThanOrEqualTo: return !(b < a);
        }
        LogUnexpected(static_cast<int>(op));
        return true;
    }
    /// a op b on booleans; an operation outside the enumeration is logged and gives true.
    static bool Calculate(bool a, BooleanOperation op, bool b);

private:
    static void LogUnexpected(int op);
};

}  // namespace Vellum
