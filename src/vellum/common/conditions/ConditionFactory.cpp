/*
 * Builds the condition objects that pace ads. Most methods only pass their arguments to
 * std::make_shared, moving lists, pointers and functions so that they are not copied a second
 * time. The interval methods come in pairs: the form taking seconds converts the number and calls
 * the form taking a span, so both end in the same constructor. DefaultConditionFactory sits on top
 * and combines two of these intervals into one ready-made rule. Nothing is measured here; clocks
 * and counters are read later, when a condition is asked.
 */
#include "vellum/common/conditions/ConditionFactory.h"

#include <utility>

namespace Vellum::Conditions {

namespace {
// The one conversion shared by the seconds overloads, so 10.0f means the same span in each of
// them.
GameTimeSpan Seconds(float seconds) { return GameTimeSpan::CreateFromTotalSeconds(seconds); }
}  // namespace

std::shared_ptr<SatisfiedCondition> ConditionFactory::Satisfied() { return std::make_shared<SatisfiedCondition>(); }
std::shared_ptr<NonSatisfiedCondition> ConditionFactory::NonSatisfied() {
    return std::make_shared<NonSatisfiedCondition>();
}
std::shared_ptr<AllCondition> ConditionFactory::All(std::vector<ConditionPtr> conditions) {
    return std::make_shared<AllCondition>(std::move(conditions));
}
std::shared_ptr<AnyCondition> ConditionFactory::Any(std::vector<ConditionPtr> conditions) {
    return std::make_shared<AnyCondition>(std::move(conditions));
}
std::shared_ptr<NotCondition> ConditionFactory::Not(ConditionPtr condition) {
    return std::make_shared<NotCondition>(std::move(condition));
}
std::shared_ptr<ProbabilityCondition> ConditionFactory::Probability(float rate) {
    return std::make_shared<ProbabilityCondition>(rate);
}
// The measured count stands left of the operator: a count of 3 with GreaterThanOrEqualTo holds
// from the third finished play on.
std::shared_ptr<PlayCountFromInstallCondition> ConditionFactory::PlayCountFromInstall(int count, Op compare) {
    return std::make_shared<PlayCountFromInstallCondition>(count, compare);
}
std::shared_ptr<PlayCountFromOpenCondition> ConditionFactory::PlayCountFromOpen(int count, Op compare) {
    return std::make_shared<PlayCountFromOpenCondition>(count, compare);
}
std::shared_ptr<PlayCountFromLastInterstitialAdCondition> ConditionFactory::PlayCountFromLastInterstitialAd(
    int count, Op compare) {
    return std::make_shared<PlayCountFromLastInterstitialAdCondition>(count, compare);
}
std::shared_ptr<IntervalFromInstallCondition> ConditionFactory::IntervalFromInstall(GameTimeSpan span, Op compare) {
    return std::make_shared<IntervalFromInstallCondition>(span, compare);
}
// Converting first makes the inner call pick the GameTimeSpan overload; passing the float on would
// call this method again without end.
std::shared_ptr<IntervalFromInstallCondition> ConditionFactory::IntervalFromInstall(float seconds, Op compare) {
    return IntervalFromInstall(Seconds(seconds), compare);
}
std::shared_ptr<IntervalFromOpenCondition> ConditionFactory::IntervalFromOpen(GameTimeSpan span, Op compare) {
    return std::make_shared<IntervalFromOpenCondition>(span, compare);
}
std::shared_ptr<IntervalFromOpenCondition> ConditionFactory::IntervalFromOpen(float seconds, Op compare) {
    return IntervalFromOpen(Seconds(seconds), compare);
}
std::shared_ptr<IntervalFromLastInterstitialAdCondition> ConditionFactory::IntervalFromLastInterstitialAd(
    GameTimeSpan span, Op compare) {
    return std::make_shared<IntervalFromLastInterstitialAdCondition>(span, compare);
}
std::shared_ptr<IntervalFromLastInterstitialAdCondition> ConditionFactory::IntervalFromLastInterstitialAd(
    float seconds, Op compare) {
    return IntervalFromLastInterstitialAd(Seconds(seconds), compare);
}
std::shared_ptr<IntervalFromLastRewardAdSuccessCondition> ConditionFactory::IntervalFromLastRewardAdSuccess(
    GameTimeSpan span, Op compare) {
    return std::make_shared<IntervalFromLastRewardAdSuccessCondition>(span, compare);
}
std::shared_ptr<IntervalFromLastRewardAdSuccessCondition> ConditionFactory::IntervalFromLastRewardAdSuccess(
    float seconds, Op compare) {
    return IntervalFromLastRewardAdSuccess(Seconds(seconds), compare);
}
// The function runs whenever the condition is asked, so whatever it captures by reference must
// outlive the returned object.
std::shared_ptr<WrappedCondition> ConditionFactory::Wrapped(std::function<bool()> e) {
    return std::make_shared<WrappedCondition>(std::move(e));
}

std::shared_ptr<AllCondition> DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds() {
    using Op = Calculator::CompareOperation;
    // Both intervals must hold. With an interstitial 12 s ago and a payout 4 s ago the second one
    // fails, so no ad is shown for another 6 s; exactly 10 s is enough. Before the first ad of a
    // kind its counter reports an enormous span, so that part does not hold back the first
    // interstitial.
    return ConditionFactory::All({ConditionFactory::IntervalFromLastInterstitialAd(10.0f, Op::GreaterThanOrEqualTo),
                                  ConditionFactory::IntervalFromLastRewardAdSuccess(10.0f, Op::GreaterThanOrEqualTo)});
}

}  // namespace Vellum::Conditions
