/*
 * Ties the ad manager's pacing to the outcome of a remote-config fetch. StartFetchAsync registers
 * two callbacks that both lead to OnFetched, which marks the fetch complete and has
 * SetConditionToShow read the remote values. A failed fetch takes the same path, as every read
 * carries its own fallback. With isDummy set, StartFetchAsync completes at once and leaves the ad
 * manager alone.
 */
#include "game/pacing/ABTester.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/mediation/AdMediation.h"
#include "vellum/common/LocaleInfo.h"
#include "vellum/common/conditions/ConditionFactory.h"
#include "vellum/remote_config/RemoteConfigManager.h"

namespace {

using Vellum::Ads::AdManager;
using Vellum::Ads::AdMediation;
using Vellum::Conditions::ConditionFactory;
using Vellum::RemoteConfig::RemoteConfigManager;
constexpr auto AtLeast = Vellum::Calculator::CompareOperation::GreaterThanOrEqualTo;

ABTester Create() {
    ABTester tester;
    tester.isDummy = Vellum::LocaleInfo::Current()->Region() == "CN";
    return tester;
}

}  // namespace

ABTester& ABTester::Instance() {
    static ABTester instance = Create();
    // The reset assigns a new state into the same object, so references from Instance and the
    // captured this stay valid, while the region is read again and the fetch counts as pending
    // once more.
    static const engine::ProcessReset reset("ABTester", [] { instance = Create(); });
    return instance;
}

void ABTester::StartFetchAsync() {
    if (isDummy) {
        isFetchComplete = true;
        return;
    }
    // The process-wide instance outlives every listener registration.
    RemoteConfigManager::Instance().AddFetchedForABTestEventListener(
        [this] { OnFetched(true); }, [this](RemoteConfigManager::Error) { OnFetched(false); });
}

void ABTester::OnFetched(bool success) {
    // Set on failure too, so that whoever waits on IsFetchComplete is not held up by a failed
    // fetch.
    isFetchComplete = true;
    engine::Log::Info(success ? "Fetch: Success" : "Fetch: Fail");
    SetConditionToShow();
}

int ABTester::AdIntervalSec() const {
    return RemoteConfigManager::Instance().GetInt(std::string(key_AdIntervalSec), 10);
}

void ABTester::SetConditionToShow() {
    const auto settled = ConditionFactory::All({
        ConditionFactory::IntervalFromInstall(30.0f, AtLeast),
        ConditionFactory::IntervalFromOpen(20.0f, AtLeast),
        ConditionFactory::IntervalFromLastRewardAdSuccess(30.0f, AtLeast),
    });
    // Either condition is enough here, but settled must hold as well. With the default of 10, two
    // plays within 6 seconds make an ad due, and so do 10 seconds without a play. The interval is
    // read once, when the condition is built, so a later remote value counts only after this
    // method runs again.
    const auto due = ConditionFactory::Any({
        ConditionFactory::IntervalFromLastInterstitialAd(static_cast<float>(AdIntervalSec()), AtLeast),
        ConditionFactory::PlayCountFromLastInterstitialAd(2, AtLeast),
    });
    AdManager& ads = AdManager::Instance();
    ads.SetConditionToShow(AdManager::DefaultInterstitialAdKey, ConditionFactory::All({settled, due}));

    // The fallback "default" matches neither style below, so a missing or unknown value turns
    // app-open ads off.
    const std::string style = RemoteConfigManager::Instance().GetString(std::string(key_AppOpenAdsStyle), "default");
    if (style == "only_admob") {
        ads.SetAppOpenAdsStyle(AdMediation::AppOpenAdsType::OnlyAdmob);
        ads.SetShowsAppOpenAds(true);
    } else if (style == "admob_and_interstitial") {
        ads.SetAppOpenAdsStyle(AdMediation::AppOpenAdsType::AdmobAndInterstitial);
        ads.SetShowsAppOpenAds(true);
    } else {
        ads.SetShowsAppOpenAds(false);
    }
}
