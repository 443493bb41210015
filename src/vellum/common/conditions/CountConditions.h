#pragma once
#include <string>

#include "vellum/common/Calculator.h"
#include "vellum/common/conditions/Condition.h"

namespace Vellum::Conditions {

/// Compares a play count (left) with its parameter (right). Text: "[CountCondition>=2]".
class CountCondition : public Condition {
public:
    CountCondition(int count, Calculator::CompareOperation compare) : count(count), compare(compare) {}
    bool IsSatisfied() const override;
    std::string ToString() const override;
    int Count() const { return count; }
    Calculator::CompareOperation Compare() const { return compare; }

protected:
    /// The play count now.
    virtual int Measure() const = 0;

private:
    int count;
    Calculator::CompareOperation compare;
};

/// Plays since install.
class PlayCountFromInstallCondition : public CountCondition {
public:
    using CountCondition::CountCondition;

protected:
    int Measure() const override;
};

/// Plays in this run of the app.
class PlayCountFromOpenCondition : public CountCondition {
public:
    using CountCondition::CountCondition;

protected:
    int Measure() const override;
};

/// Plays since the last interstitial of this run ended (since install before the first).
class PlayCountFromLastInterstitialAdCondition : public CountCondition {
public:
    using CountCondition::CountCondition;

protected:
    int Measure() const override;
};

}  // namespace Vellum::Conditions
