#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vellum/common/conditions/Condition.h"

namespace Vellum::Conditions {

/// Always holds.
class SatisfiedCondition : public Condition {
public:
    bool IsSatisfied() const override { return true; }
    std::string ToString() const override { return "SatisfiedCondition"; }
};

/// Never holds.
class NonSatisfiedCondition : public Condition {
public:
    bool IsSatisfied() const override { return false; }
    std::string ToString() const override { return "NonSatisfiedCondition"; }
};

/// Holds when every child does (so also with none); null children are dropped when built.
class AllCondition : public Condition {
public:
    explicit AllCondition(std::vector<ConditionPtr> conditions);
    /// Asks the children in order and stops at the first that does not hold.
    bool IsSatisfied() const override;
    /// "[AllCondition(child,child)]".
    std::string ToString() const override;
    const std::vector<ConditionPtr>& Conditions() const { return conditions; }

private:
    std::vector<ConditionPtr> conditions;
};

/// Holds when some child does (so never with none); null children are dropped when built.
class AnyCondition : public Condition {
public:
    explicit AnyCondition(std::vector<ConditionPtr> conditions);
    /// Asks the children in order and stops at the first that holds.
    bool IsSatisfied() const override;
    /// "[AnyCondition(child,child)]".
    std::string ToString() const override;
    const std::vector<ConditionPtr>& Conditions() const { return conditions; }

private:
    std::vector<ConditionPtr> conditions;
};

/// The negation of its child; a null child stands for a satisfied one, so Not(null) never holds.
class NotCondition : public Condition {
public:
    explicit NotCondition(ConditionPtr condition);
    bool IsSatisfied() const override { return !condition->IsSatisfied(); }
    /// "[NotCondition<child>]".
    std::string ToString() const override;

private:
    ConditionPtr condition;
};

/// Holds by chance: each question draws anew from the engine's random generator.
class ProbabilityCondition : public Condition {
public:
    /// rate is clamped into [0, 1].
    explicit ProbabilityCondition(float rate);
    /// Rate 0 holds without drawing; otherwise a uniform draw in [0, 1] at most the rate.
    bool IsSatisfied() const override;
    /// "[ProbabilityCondition<rate>]".
    std::string ToString() const override;
    float Rate() const { return rate; }

private:
    float rate;
};

/// Asks a callback the caller supplies (which must not be empty).
class WrappedCondition : public Condition {
public:
    explicit WrappedCondition(std::function<bool()> func) : func(std::move(func)) {}
    bool IsSatisfied() const override { return func(); }
    std::string ToString() const override { return "WrappedCondition"; }

private:
    std::function<bool()> func;
};

}  // namespace Vellum::Conditions
