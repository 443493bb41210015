// The whole ad manager on the release adapter over scripted services whose callbacks come from
// threads of their own: start, load through the queue and the first bid, show and close, with the
// analytics and totals they leave; and app-open ads served by an interstitial or replaced after
// they expired.
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/ads/AdManagerFixture.h"
#include "vellum/ads/ScriptedAdSdks.h"
#include "vellum/ads/mediation/ApplovinAdMediation.h"

namespace {

using vellum_test::AdManagerFixture;
using Vellum::Ads::AdMediation;
using Vellum::Ads::AdMediationType;

class AdManagerOnApplovinTest : public AdManagerFixture {
protected:
    AdManagerOnApplovinTest() {
        // No scripted adapter: the manager builds its own over the installed services.
        AdManager::SetAdapterFactory(nullptr);
        AdManager& m = Manager();
        m.adIds = {AdManager::AdIds{AdMediationType::ApplovinMax, engine::RuntimePlatform::Android, "bn", "iv", "rv"}};
        m.amazonAdIdsForAndroid = {"bidding-app", "", "", "bid-iv", ""};
        m.maxSdkKey = "sdk-key";
        m.admobAppOpenAdIdForAndroid = "ao";
    }
    /// As the service does it: from a thread of its own.
    static void FromServiceThread(const std::function<void()>& callback) { std::thread(callback).join(); }
    /// Started through the service's report, the ad units set up.
    void Start() {
        bool started = false;
        Manager().InitAdMediation([&](bool ok) { started = ok; });
        ASSERT_NE(dynamic_cast<Vellum::Ads::ApplovinAdMediation*>(Manager().Mediation()), nullptr);
        FromServiceThread([&] { sdks.mediation->Start(); });
        Frame();
        ASSERT_TRUE(started);
        Manager().InitAdUnits();
    }
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> names;
        for (const std::string& name : analytics.Names())
            if (name.rfind("ad_", 0) == 0) names.push_back(name);
        return names;
    }

    vellum_test::ScriptedAdSdks sdks;
};

TEST_F(AdManagerOnApplovinTest, StartLoadShowAndCloseAnInterstitialRecordTheirEventsOnce) {
    AdManager& m = Manager();
    Start();
    EXPECT_EQ(sdks.mediation->CountOf("SetSdkKey sdk-key"), 1);
    Wait(16);  // the queue's first three turns: rewarded, interstitial, banner
    EXPECT_EQ(sdks.mediation->CountOf("LoadRewardedAd rv"), 1) << "no rewarded slot: no bid";
    ASSERT_EQ(sdks.bidding->Requests().size(), 1u);
    EXPECT_EQ(sdks.mediation->CountOf("LoadInterstitial iv"), 0);
    FromServiceThread([&] { sdks.bidding->Answer(0, "bid-1"); });
    EXPECT_EQ(sdks.mediation->CountOf("Extra iv amazon_ad_response=bid-1"), 1);
    EXPECT_EQ(sdks.mediation->CountOf("LoadInterstitial iv"), 1);
    EXPECT_EQ(sdks.mediation->CountOf("CreateBanner bn 5"), 1);

    const auto service = sdks.mediation->Callbacks();
    FromServiceThread([&] {
        service.onBannerLoaded("bn", {});
        sdks.mediation->SetReady("iv", true);
        service.onInterstitialLoaded("iv", {});
    });
    Frame();
    EXPECT_EQ(sdks.mediation->CountOf("ShowBanner bn"), 1);
    EXPECT_TRUE(m.IsBannerShown());
    ASSERT_EQ(m.EnsureCanShowInterstitial(), Error::None);

    analytics.ClearRecordedEvents();
    int successes = 0, failures = 0;
    m.ShowInterstitial([&] { ++successes; }, [&](Error) { ++failures; });
    EXPECT_EQ(sdks.mediation->CountOf("ShowInterstitial iv"), 1);
    FromServiceThread([&] {
        service.onInterstitialDisplayed("iv", {});
        sdks.mediation->SetReady("iv", false);
        service.onInterstitialRevenuePaid("iv", {"iv", "INTER", "Network A", "", 0.02, "exact"});
        service.onInterstitialHidden("iv", {});
    });
    Frame();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"ad_interstitial_start", "ad_revenue_paid",
                                                    "ad_interstitial_count", "ad_interstitial_end"}));
    EXPECT_EQ(m.GetTotalImpressionsOfInterstitials(), 1);
    EXPECT_DOUBLE_EQ(m.GetTotalAdRevenue(Vellum::Ads::AdType::Interstitial), 0.02);

    Wait(7);  // the reload: 1 s, then one queue period at most
    EXPECT_EQ(sdks.mediation->CountOf("LoadInterstitial iv"), 2);
    EXPECT_EQ(sdks.bidding->Requests().size(), 1u) << "only the first load bids";
}

TEST_F(AdManagerOnApplovinTest, AnInterstitialStandingInForTheAppOpenAdEndsTheAppOpenRequest) {
    AdManager& m = Manager();
    m.usesBanner = false;
    m.usesAppOpenAds = true;
    m.SetShowsAppOpenAds(true);
    m.SetAppOpenAdsStyle(AdMediation::AppOpenAdsType::AdmobAndInterstitial);
    Start();
    Wait(6);  // the app-open turn comes first; in this style it loads the interstitial too
    ASSERT_EQ(sdks.appOpen->Units(), std::vector<std::string>{"ao"});
    FromServiceThread([&] {
        sdks.appOpen->Fail("no fill");
        sdks.bidding->Answer(0, "");
        sdks.mediation->SetReady("iv", true);
        sdks.mediation->Callbacks().onInterstitialLoaded("iv", {});
    });
    Frame();
    EXPECT_TRUE(m.IsAppOpenAdLoaded());
    EXPECT_TRUE(m.ShouldShowPreAdsDialogForAppOpenAds());

    analytics.ClearRecordedEvents();
    int successes = 0, ended = 0;
    m.OnAppOpenEnded.Add([&] { ++ended; });
    m.ShowAppOpenAdWithDialog(AdManager::DefaultAppOpenAdKey, [&] { ++successes; }, {});
    Wait(1.5);  // the pre-ad dialog announces it first
    EXPECT_EQ(sdks.mediation->CountOf("ShowInterstitial iv"), 1);
    FromServiceThread([&] {
        sdks.mediation->SetReady("iv", false);
        sdks.mediation->Callbacks().onInterstitialHidden("iv", {});
    });
    Frame();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(analytics.CountOf("ad_appopen_end"), 1);
    EXPECT_EQ(analytics.CountOf("ad_interstitial_end"), 0);
    EXPECT_GT(m.GetTimeSpanFromLastInterstitial(), Vellum::TimeSpan::FromDays(1)) << "interstitial pacing untouched";
}

// The expired-ad rule end to end: a return that finds the held ad expired shows nothing but asks
// for a new one, which the next return shows.
TEST_F(AdManagerOnApplovinTest, AReturnAfterTheAppOpenAdExpiredReplacesItForTheNextReturn) {
    AdManager& m = Manager();
    m.usesBanner = false;
    m.usesInterstitial = false;
    m.usesRewardBasedVideo = false;
    m.usesAppOpenAds = true;
    m.SetShowsAppOpenAds(true);
    Start();
    Wait(6);
    auto stale = sdks.appOpen->Fill();
    Frame();
    wall.AdvanceTicks(Vellum::TimeSpan::FromMinutes(4 * 60 + 1).Ticks());
    m.OnResume(Vellum::TimeSpan::FromMinutes(4 * 60 + 1));
    EXPECT_EQ(stale->Shows(), 0);
    Wait(6);
    ASSERT_EQ(sdks.appOpen->Units().size(), 2u);
    EXPECT_EQ(stale->Destroys(), 1);
    auto fresh = sdks.appOpen->Fill();
    m.OnResume(Vellum::TimeSpan::FromSeconds(30));
    EXPECT_EQ(fresh->Shows(), 1);
}

}  // namespace
