/*
 * Turns play counters into yes or no answers: IsSatisfied asks the subclass for its number through
 * Measure and compares it with the fixed limit. The counters come from PacingSource on every call,
 * so an implementation installed later is picked up by conditions that already exist.
 */
#include "vellum/common/conditions/CountConditions.h"

#include "vellum/common/SaturatingMath.h"
#include "vellum/common/conditions/PacingCounters.h"

namespace Vellum::Conditions {

bool CountCondition::IsSatisfied() const { return Calculator::Calculate(Measure(), compare, count); }

std::string CountCondition::ToString() const {
    return "[CountCondition" + Calculator::ToMarkString(compare) + std::to_string(count) + "]";
}

int PlayCountFromInstallCondition::Measure() const { return PacingSource::Current()->GetTotalGames(); }

int PlayCountFromOpenCondition::Measure() const { return PacingSource::Current()->GetCurrentGames(); }

// With 12 plays in total and 9 at the last interstitial the result is 3. Before the first
// interstitial the stored number is 0, so this equals the total.
int PlayCountFromLastInterstitialAdCondition::Measure() const {
    const auto counters = PacingSource::Current();
    // Both counts come from stored numbers that may hold anything; the difference must not wrap.
    return SaturatingSub(counters->GetTotalGames(), counters->GetTotalGamesOnLastInterstitial());
}

}  // namespace Vellum::Conditions
