/*
 * Declares the static builders for pacing conditions, so that callers need not name the
 * constructors. A caller picks what to measure, gives a limit and a comparison, and may nest the
 * results: a returned pointer to a concrete type converts to ConditionPtr, the element type that
 * All and Any take. The comparison reads "measured value, operator, limit". The factory holds no
 * state, so calls may come in any order, and the counters only matter once a built condition is
 * asked.
 */
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "vellum/common/Calculator.h"
#include "vellum/common/GameTimeSpan.h"
#include "vellum/common/conditions/BasicConditions.h"
#include "vellum/common/conditions/CountConditions.h"
#include "vellum/common/conditions/IntervalConditions.h"

namespace Vellum::Conditions {

/// The way callers build conditions; each call gives a new object. The seconds forms turn the
/// number into a span of seconds.
class ConditionFactory {
public:
    using Op = Calculator::CompareOperation;

    static std::shared_ptr<SatisfiedCondition> Satisfied();
    static std::shared_ptr<NonSatisfiedCondition> NonSatisfied();
    // Takes the list by value: a temporary list is moved through, while a named one is copied and
    // stays usable by the caller. Without an argument the list is empty.
    static std::shared_ptr<AllCondition> All(std::vector<ConditionPtr> conditions = {});
    static std::shared_ptr<AnyCondition> Any(std::vector<ConditionPtr> conditions = {});
    static std::shared_ptr<NotCondition> Not(ConditionPtr condition);
    static std::shared_ptr<ProbabilityCondition> Probability(float rate);
    static std::shared_ptr<PlayCountFromInstallCondition> PlayCountFromInstall(int count, Op compare);
    static std::shared_ptr<PlayCountFromOpenCondition> PlayCountFromOpen(int count, Op compare);
    // Counts from the last interstitial rather than from a fixed start, so the measured number
    // drops back to 0 when one ends. A limit of 2 with GreaterThanOrEqualTo therefore asks for two
    // plays between ads.
    static std::shared_ptr<PlayCountFromLastInterstitialAdCondition> PlayCountFromLastInterstitialAd(int count,
                                                                                                   Op compare);
    static std::shared_ptr<IntervalFromInstallCondition> IntervalFromInstall(GameTimeSpan span, Op compare);
    static std::shared_ptr<IntervalFromInstallCondition> IntervalFromInstall(float seconds, Op compare);
    // Unlike the other intervals, this one is measured on the scaled game clock, so slowing the
    // time scale delays it.
    static std::shared_ptr<IntervalFromOpenCondition> IntervalFromOpen(GameTimeSpan span, Op compare);
    static std::shared_ptr<IntervalFromOpenCondition> IntervalFromOpen(float seconds, Op compare);
    static std::shared_ptr<IntervalFromLastInterstitialAdCondition> IntervalFromLastInterstitialAd(GameTimeSpan span,
                                                                                                 Op compare);
    static std::shared_ptr<IntervalFromLastInterstitialAdCondition> IntervalFromLastInterstitialAd(float seconds,
                                                                                                 Op compare);
    // Measured from the payout, not from the showing of the video, so a rewarded video that did
    // not pay out leaves the interval running.
    static std::shared_ptr<IntervalFromLastRewardAdSuccessCondition> IntervalFromLastRewardAdSuccess(
        GameTimeSpan span, Op compare);
    static std::shared_ptr<IntervalFromLastRewardAdSuccessCondition> IntervalFromLastRewardAdSuccess(float seconds,
                                                                                                   Op compare);
    /// e must not be empty.
    static std::shared_ptr<WrappedCondition> Wrapped(std::function<bool()> e);
};

/// The condition the ad manager installs for "default_interstitial".
class DefaultConditionFactory {
public:
    /// All of: at least 10 s since the last interstitial ended, at least 10 s since the last
    /// rewarded payout.
    static std::shared_ptr<AllCondition> CreateDefaultConditionToShowInterstitalAds();
};

}  // namespace Vellum::Conditions
