#pragma once
#include <string>

#include "vellum/common/Calculator.h"
#include "vellum/common/GameTimeSpan.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/common/conditions/Condition.h"

namespace Vellum::Conditions {

/// Compares a time since some event (left) with its span (right). Text: "[IntervalCondition>=10.00s]".
class IntervalCondition : public Condition {
public:
    IntervalCondition(GameTimeSpan span, Calculator::CompareOperation compare) : span(span), compare(compare) {}
    std::string ToString() const override;
    const GameTimeSpan& Span() const { return span; }
    Calculator::CompareOperation Compare() const { return compare; }

protected:
    /// The measured duration compared with the span.
    bool CompareDuration(TimeSpan measured) const;

    GameTimeSpan span;
    Calculator::CompareOperation compare;
};

/// Time since the first login.
class IntervalFromInstallCondition : public IntervalCondition {
public:
    using IntervalCondition::IntervalCondition;
    bool IsSatisfied() const override;
};

/// Seconds of game time (the clock that follows the time scale) since the app started.
class IntervalFromOpenCondition : public IntervalCondition {
public:
    using IntervalCondition::IntervalCondition;
    bool IsSatisfied() const override;
};

/// Time since the last interstitial ended.
class IntervalFromLastInterstitialAdCondition : public IntervalCondition {
public:
    using IntervalCondition::IntervalCondition;
    bool IsSatisfied() const override;
};

/// Time since the last rewarded video paid out.
class IntervalFromLastRewardAdSuccessCondition : public IntervalCondition {
public:
    using IntervalCondition::IntervalCondition;
    bool IsSatisfied() const override;
};

}  // namespace Vellum::Conditions
