#pragma once
#include <string>
#include <vector>

#include "vellum/common/Calculator.h"

// STAND-IN for the show conditions, until the work that builds them replaces this file: the
// builders the ad-pacing set-up uses, producing a description the ad manager stand-in keeps.
namespace Vellum::Conditions {

/// Stand-in show condition: a named test with a threshold, or all/any of child conditions.
struct Condition {
    std::string kind;  ///< the builder's name, e.g. "IntervalFromInstall", "AllCondition"
    double value = 0;  ///< seconds or a count; unused by the combinators
    Calculator::CompareOperation compare = Calculator::CompareOperation::GreaterThanOrEqualTo;
    std::vector<Condition> children;

    /// "All(IntervalFromInstall>=30, Any(...))": what the condition tests, for logs and tests.
    std::string ToString() const;
};

/// Stand-in builders of the conditions the pacing set-up combines.
struct ConditionFactory {
    static Condition IntervalFromInstall(double seconds, Calculator::CompareOperation compare);
    static Condition IntervalFromLastInterstitialAd(double seconds, Calculator::CompareOperation compare);
    static Condition IntervalFromOpen(double seconds, Calculator::CompareOperation compare);
    static Condition PlayCountFromLastInterstitialAd(int count, Calculator::CompareOperation compare);
    static Condition IntervalFromLastRewardAdSuccess(double seconds, Calculator::CompareOperation compare);
    static Condition AllCondition(std::vector<Condition> conditions);
    static Condition AnyCondition(std::vector<Condition> conditions);
};

}  // namespace Vellum::Conditions
