/*
 * Checks three-valued logic and the calculator that applies a comparison or boolean operation
 * chosen at run time. The tests are mostly tables, where one row gives an operation or a pair of
 * operands with the results wanted for it. The two parts treat bad input differently: asking an
 * undefined Ternary for its bool throws, while an unknown calculator operation is logged and still
 * returns a value.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "vellum/common/Calculator.h"
#include "vellum/common/Ternary.h"
#include "vellum/common/TimeSpan.h"

namespace {

using Vellum::Calculator;
using Vellum::Ternary;
using T = Vellum::TernaryExtensions;
using Op = Calculator::CompareOperation;

TEST(TernaryTest, LogicSpreadsUndefined) {
    constexpr Ternary F = Ternary::False, U = Ternary::Undefined, Tr = Ternary::True;
    struct Case {
        Ternary a, b, andResult, orResult, xorResult;
    };
    // Undefined wins even where the known side could settle the result: Undefined And False is
    // Undefined, not False, and True Or Undefined is Undefined, not True. This differs from the
    // three-valued logic of SQL.
    const std::vector<Case> cases = {
        {Tr, Tr, Tr, Tr, F}, {Tr, F, F, Tr, Tr}, {F, Tr, F, Tr, Tr}, {F, F, F, F, F},
        {Tr, U, U, U, U},    {U, F, U, U, U},    {U, U, U, U, U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.a)) + "," + std::to_string(int(c.b)));
        EXPECT_EQ(T::And(c.a, c.b), c.andResult);
        EXPECT_EQ(T::Or(c.a, c.b), c.orResult);
        EXPECT_EQ(T::Xor(c.a, c.b), c.xorResult);
    }
    EXPECT_EQ(T::Not(U), U);
    EXPECT_EQ(T::Not(Tr), F);
    EXPECT_EQ(T::Not(F), Tr);
}

TEST(TernaryTest, ValueOfUndefinedIsRefused) {
    EXPECT_TRUE(T::Value(Ternary::True));
    EXPECT_FALSE(T::Value(Ternary::False));
    EXPECT_THROW(T::Value(Ternary::Undefined), std::invalid_argument);
    Ternary v = Ternary::Undefined;
    // Set writes through its first argument, so an undefined variable becomes defined.
    T::Set(v, false);
    EXPECT_EQ(v, Ternary::False);
}

TEST(CalculatorTest, ComparesByOperation) {
    struct Case {
        Op op;
        const char* shortText;
        const char* mark;
        // For GreaterThanOrEqualTo these read false, true, true: 1 >= 2 fails, while 2 >= 2 and 3
        // >= 2 hold.
        bool less, equal, greater;  // 1 op 2, 2 op 2, 3 op 2
    };
    const std::vector<Case> cases = {
        {Op::Equal, "EQ", "==", false, true, false},
        {Op::NotEqual, "NOT", "!=", true, false, true},
        {Op::Greater, "GT", ">", false, false, true},
        {Op::Less, "LT", "<", true, false, false},
        {Op::GreaterThanOrEqualTo, "GTE", ">=", false, true, true},
        {Op::LessThanOrEqualTo, "LTE", "<=", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortText);
        EXPECT_EQ(Calculator::ToShortString(c.op), c.shortText);
        EXPECT_EQ(Calculator::ToMarkString(c.op), c.mark);
        EXPECT_EQ(Calculator::Calculate(1, c.op, 2), c.less);
        EXPECT_EQ(Calculator::Calculate(2, c.op, 2), c.equal);
        EXPECT_EQ(Calculator::Calculate(3, c.op, 2), c.greater);
        // The same columns serve other types: 1.5 against 2.0 must match the "less" column, and
        // the longer time span against the shorter one the "greater" column.
        EXPECT_EQ(Calculator::Calculate(1.5f, c.op, 2.0f), c.less);
        EXPECT_EQ(Calculator::Calculate(Vellum::TimeSpan(0, 3, 0), c.op, Vellum::TimeSpan(0, 2, 0)), c.greater);
    }
    // The order of this list matters as well as its content; it is the order of the table above.
    EXPECT_EQ(Calculator::MarkStringListOfCompareOp(), (std::vector<std::string>{"==", "!=", ">", "<", ">=", "<="}));
}

TEST(CalculatorTest, UnknownOperationsAreLogged) {
    engine::LogCapture log{engine::LogLevel::Debug};
    // Outside the six operations listed in the table above, so no case matches it.
    const auto bad = static_cast<Op>(9);
    EXPECT_EQ(Calculator::ToShortString(bad), "");
    EXPECT_EQ(Calculator::ToMarkString(bad), "");
    // An unknown operation answers true whatever the operands are, so a caller cannot tell it from
    // a comparison that holds except by the log.
    EXPECT_TRUE(Calculator::Calculate(1, bad, 2));
    EXPECT_TRUE(Calculator::Calculate(false, static_cast<Calculator::BooleanOperation>(7), false));
    // One error for each of the four calls above, the two text lookups included.
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains("unexpected operation type 9"));
}

TEST(CalculatorTest, BooleanOperations) {
    using B = Calculator::BooleanOperation;
    // Runs all four operand pairs against the built-in operators; for bools, != is exclusive or.
    for (bool a : {false, true})
        for (bool b : {false, true}) {
            EXPECT_EQ(Calculator::Calculate(a, B::And, b), a && b);
            EXPECT_EQ(Calculator::Calculate(a, B::Or, b), a || b);
            EXPECT_EQ(Calculator::Calculate(a, B::Xor, b), a != b);
        }
}

}  // namespace
