/*
 * Compares elapsed time with a fixed span. Three of the conditions fetch a TimeSpan from
 * PacingSource and share CompareDuration; the one for time since opening reads the engine clock
 * itself and compares plain seconds.
 */
#include "vellum/common/conditions/IntervalConditions.h"

#include "engine/core/Time.h"
#include "vellum/common/conditions/PacingCounters.h"

namespace Vellum::Conditions {

std::string IntervalCondition::ToString() const {
    return "[IntervalCondition" + Calculator::ToMarkString(compare) + span.ToString() + "]";
}

bool IntervalCondition::CompareDuration(TimeSpan measured) const {
    return Calculator::Calculate(measured, compare, span.ToTimeSpan());
}

bool IntervalFromInstallCondition::IsSatisfied() const {
    return CompareDuration(PacingSource::Current()->GetTimeSpanFromInstall());
}

// The engine clock gives seconds, so the span is converted to seconds too, and no installed
// counters are needed.
bool IntervalFromOpenCondition::IsSatisfied() const {
    return Calculator::Calculate(engine::Time::time(), compare, span.ToTotalSeconds());
}

// Before the first interstitial the measured time is enormous, so "at least" comparisons hold and
// "less than" ones fail.
bool IntervalFromLastInterstitialAdCondition::IsSatisfied() const {
    return CompareDuration(PacingSource::Current()->GetTimeSpanFromLastInterstitial());
}

bool IntervalFromLastRewardAdSuccessCondition::IsSatisfied() const {
    return CompareDuration(PacingSource::Current()->GetTimeSpanFromLastRewardSuccess());
}

}  // namespace Vellum::Conditions
