// The stand-in mediation service on a test clock: its start and geography, load latency and
// answers, display failures, the full-screen creatives' close rules, reward order and banners.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "platform/ads/BannerAdView.h"
#include "platform/ads/FullScreenAdView.h"
#include "platform/ads/AdNetworkFixture.h"
#include "vellum/common/ApplicationStatusDetector.h"

namespace {

using platform::ads::FullScreenAdView;
using platform::ads::StandInMediationSdk;
using Vellum::Ads::Sdk::UserGeography;

// Tests drive the service through sdk() and read its callbacks back from rec as strings such as
// "InterLoaded:i". Comparing the whole list checks the order as well as the content, so an extra
// callback fails a test too.
class StandInMediation : public adtest::AdNetworkFixture {
protected:
    // Looked up again on each call because several tests rebuild ads part way; a reference kept
    // across ads.reset() would dangle.
    StandInMediationSdk& sdk() { return ads->mediation(); }
    void Region(const std::string& region) { services.locale().Set({"xx_" + region, "xx", region}); }
    // Loads and shows a rewarded video; returns its view once it is up.
    FullScreenAdView* ShowRewarded() {
        // One second covers the load's latency under Calm(), and the next tenth lets the ad come
        // up. The ad's own time is therefore already running when a test gets the view. Callers
        // check for null before they use it.
        sdk().LoadRewardedAd("rv");
        Advance(1.0);
        sdk().ShowRewardedAd("rv");
        Advance(0.1);
        return sdk().ShownAd();
    }
};

TEST_F(StandInMediation, StartReportsTheGeographyOfTheLocalesRegion) {
    struct Case {
        const char* region;
        UserGeography geography;
    };
    // Norway and Great Britain are outside the EU but still count as Gdpr. An empty region must
    // give Unknown and not fall in with Other.
    for (const Case c : {Case{"DE", UserGeography::Gdpr}, Case{"NO", UserGeography::Gdpr},
                         Case{"GB", UserGeography::Gdpr}, Case{"US", UserGeography::Other},
                         Case{"JP", UserGeography::Other}, Case{"", UserGeography::Unknown}}) {
        SCOPED_TRACE(c.region);
        // The old service goes before the record is cleared, so nothing it still reports can be
        // counted for the next region.
        ads.reset();
        rec.Clear();
        Region(c.region);
        Make(Calm());
        sdk().InitializeSdk();
        // The two steps bracket the latency: no answer by 0.9 s, an answer by 1.1 s.
        Advance(0.9);
        EXPECT_EQ(rec.Count("Initialized"), 0) << "answered before its latency";
        Advance(0.2);
        // For "DE" this is "Initialized:DE:" and the enumerator's number; for the empty region the
        // two colons stand side by side.
        const std::string expected =
            "Initialized:" + std::string(c.region) + ":" + std::to_string(static_cast<int>(c.geography));
        EXPECT_EQ(rec.Events(), (std::vector<std::string>{"ConsentFlow:new", expected}));
        EXPECT_EQ(sdk().GetSdkConfiguration().consentFlowUserGeography, c.geography);
        EXPECT_TRUE(sdk().GetSdkConfiguration().isSuccessfullyInitialized);
    }
}

TEST_F(StandInMediation, ConsentFlowRunsOnlyWhenTheNetworkSettingIsOn) {
    // A GDPR region, so that the setting alone can be what keeps the flow from running.
    Region("FR");
    auto settings = Calm();
    settings.consentFlowEnabled = false;
    Make(settings);
    sdk().InitializeSdk();
    Advance(1.1);
    EXPECT_EQ(rec.Count("ConsentFlow"), 0);
    EXPECT_EQ(rec.Count("Initialized"), 1);
    // An empty optional means success, so it can't tell "no answer yet" from "answered without an
    // error"; the separate flag does that.
    std::optional<Vellum::Ads::Sdk::ErrorInfo> answer;
    bool answered = false;
    sdk().ShowConsentFlowForExistingUser([&](auto error) {
        answer = error;
        answered = true;
    });
    Advance(0.1);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(answer.has_value()) << "a flow that is off cannot be shown";

    ads.reset();
    rec.Clear();
    Make(Calm());
    // Put back to false, or the first service's answer would pass for the second's.
    answered = false;
    sdk().ShowConsentFlowForExistingUser([&](auto error) {
        answer = error;
        answered = true;
    });
    Advance(0.1);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(answer.has_value());
    // InitializeSdk is not called on this second service, so the existing-user flow stands alone
    // in the record. The geography is filled in all the same, from the FR region still set in
    // services.
    EXPECT_EQ(rec.Events(), std::vector<std::string>{"ConsentFlow:existing"});
    EXPECT_EQ(sdk().GetSdkConfiguration().consentFlowUserGeography, UserGeography::Gdpr);
}

TEST_F(StandInMediation, LoadsAnswerAfterTheirLatencyWithFillNoFillOrANetworkError) {
    struct Case {
        const char* name;
        double fill;
        bool online;
        std::string answer;
    };
    // Fill rates of 1.0 and 0.0 leave nothing to chance. The offline row keeps a rate of 1.0, so
    // its failure can only come from the lost connection.
    for (const Case& c : {Case{"fill", 1.0, true, "InterLoaded:i"}, Case{"no fill", 0.0, true, "InterFailed:i:204"},
                          Case{"offline", 1.0, false, "InterFailed:i:-1009"}}) {
        SCOPED_TRACE(c.name);
        ads.reset();
        rec.Clear();
        auto settings = Calm();
        // Equal ends make the latency exactly 2 s, which the checks at 1.9 s and 2.1 s enclose.
        settings.loadLatency = {2.0, 2.0};
        settings.interstitialFillRate = c.fill;
        Make(settings);
        services.reachability().SetReachable(c.online);
        sdk().LoadInterstitial("i");
        Advance(1.9);
        EXPECT_TRUE(rec.Events().empty());
        Advance(0.2);
        EXPECT_EQ(rec.Events(), std::vector<std::string>{c.answer});
        EXPECT_EQ(sdk().IsInterstitialReady("i"), c.answer == "InterLoaded:i");
        EXPECT_FALSE(rec.AnyOnMainThread()) << "callbacks come from the service's threads";
    }
}

TEST_F(StandInMediation, ShowsFailToDisplayWhenNotReadyOrWhenTheDrawSaysSo) {
    auto settings = Calm();
    // Every display draw fails from here on. The first show still answers -24 and not -23, because
    // nothing was loaded: readiness decides before the draw does.
    settings.displayFailureRate = 1.0;
    Make(settings);
    sdk().ShowInterstitial("i");
    Advance(0.1);
    EXPECT_EQ(rec.Events(), std::vector<std::string>{"InterDisplayFailed:i:-24"});

    rec.Clear();
    sdk().LoadInterstitial("i");
    Advance(1.0);
    sdk().ShowInterstitial("i");
    Advance(0.2);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"InterLoaded:i", "InterDisplayFailed:i:-23"}));
    EXPECT_EQ(sdk().ShownAd(), nullptr);
    EXPECT_FALSE(sdk().IsInterstitialReady("i")) << "a failed show uses the loaded ad up";
}

TEST_F(StandInMediation, InterstitialCloseAppearsAfterItsCountdownAndEndsTheAd) {
    Make(Calm());
    sdk().LoadInterstitial("i");
    Advance(1.0);
    sdk().ShowInterstitial("i");
    Advance(0.1);
    FullScreenAdView* view = sdk().ShownAd();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"InterLoaded:i", "InterDisplayed:i",
                                                      "InterRevenue:i:0.020000:Test Network"}));
    // The countdown rounds up: about 4.9 s left reads "5", and after three more seconds about 1.9
    // s left reads "2". At 5.3 s in all it has run out.
    EXPECT_EQ(view->CountdownText(), "5");
    EXPECT_FALSE(view->CloseButton()->gameObject()->activeSelf());
    Advance(3.0);
    EXPECT_EQ(view->CountdownText(), "2");
    EXPECT_FALSE(view->ReadyToClose());
    Advance(2.2);
    ASSERT_TRUE(view->ReadyToClose());
    rec.Clear();
    Press(view->CloseButton());
    // The callbacks come from the service's own threads, so without this wait the record could be
    // read before the hidden callback is in it.
    ads->network().WaitForCallbacks();
    EXPECT_EQ(rec.Events(), std::vector<std::string>{"InterHidden:i"});
    // ShownAd is checked after a frame has passed, which gives the closed view time to go.
    world.Step();
    EXPECT_EQ(sdk().ShownAd(), nullptr);
}

// The game goes to the background behind a full-screen ad and comes back when it closes, as an ad
// activity takes a phone's screen; otherwise the mark that keeps an app-open ad from following a
// full-screen ad stayed up until a real return and took that return's app-open ad.
TEST_F(StandInMediation, AFullScreenAdSendsTheGameToTheBackgroundUntilItCloses) {
    Make(Calm());
    auto* detector = Vellum::ApplicationStatusDetector::Instance();
    ASSERT_NE(detector, nullptr);
    std::vector<std::string> status;
    detector->OnSuspend.Add([&] { status.push_back("suspend"); });
    detector->OnResume.Add([&](Vellum::TimeSpan) { status.push_back("resume"); });
    FullScreenAdView* view = ShowRewarded();
    ASSERT_NE(view, nullptr);
    world.Step();  // the first frame the ad is drawn
    EXPECT_EQ(status, std::vector<std::string>{"suspend"});
    // Longer than the rewarded video's 15 s, so this close is a finished view and not an early
    // one.
    Advance(16.0);
    Press(view->CloseButton());
    EXPECT_EQ(status, (std::vector<std::string>{"suspend", "resume"}));
    // Another frame gives a second resume the chance to show itself, should the closing be noticed
    // twice.
    world.Step();
    EXPECT_EQ(status.size(), 2u) << "one return per ad";
}

TEST_F(StandInMediation, RewardedClosedEarlyForfeitsItsReward) {
    Make(Calm());
    FullScreenAdView* view = ShowRewarded();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->CloseButton()->gameObject()->activeSelf()) << "the rewarded close is there from the start";
    // Short of the 15 s that earn the reward. The close button works all along, so the time
    // watched, not the button, decides whether a reward is due.
    Advance(10.0);
    rec.Clear();
    Press(view->CloseButton());
    ads->network().WaitForCallbacks();
    EXPECT_EQ(rec.Events(), std::vector<std::string>{"RewardedHidden:rv"});
}

TEST_F(StandInMediation, AViewTakenAwayWithoutAPressEndsTheAdSoTheNextCanShow) {
    Make(Calm());
    FullScreenAdView* view = ShowRewarded();
    ASSERT_NE(view, nullptr);
    Advance(5.0);
    rec.Clear();
    // Stands for a view lost in some other way than its close button. The pointer must not be used
    // after this.
    engine::Destroy(view->gameObject());
    Advance(0.1);
    EXPECT_EQ(rec.Events(), std::vector<std::string>{"RewardedHidden:rv"}) << "ended early: no reward";
    ASSERT_NE(ShowRewarded(), nullptr) << "not refused as another ad still showing";
}

TEST_F(StandInMediation, RewardArrivesBeforeOrAfterTheHiddenCallback) {
    Make(Calm());
    std::set<std::vector<std::string>> orders;
    // The order is drawn anew for each ad, so the loop repeats until both have been seen. If they
    // were equally likely, 40 rounds would miss one about twice in 10^12 runs.
    for (int i = 0; i < 40 && orders.size() < 2; ++i) {
        FullScreenAdView* view = ShowRewarded();
        ASSERT_NE(view, nullptr);
        Advance(15.1);
        ASSERT_TRUE(view->ReadyToClose());
        rec.Clear();
        Press(view->CloseButton());
        ads->network().WaitForCallbacks();
        // A set folds repeats together, while a round with a missing or extra callback would add a
        // list of its own and fail the comparison below.
        orders.insert(rec.Events());
        // Lets the closed view go before the next round asks for a new ad.
        world.Step();
    }
    EXPECT_EQ(orders, (std::set<std::vector<std::string>>{{"Reward:rv:coins:1", "RewardedHidden:rv"},
                                                           {"RewardedHidden:rv", "Reward:rv:coins:1"}}));
}

TEST_F(StandInMediation, BannerPaysOnEachRefreshWhileShown) {
    auto settings = Calm();
    settings.bannerRefreshSeconds = 30;
    Make(settings);
    sdk().CreateBanner("b", Vellum::Ads::Sdk::BannerPosition::BottomCenter);
    sdk().SetBannerBackgroundColor("b", {1, 1, 1, 1});
    sdk().StartBannerAutoRefresh("b");
    Advance(1.0);
    EXPECT_EQ(rec.Events(), std::vector<std::string>{"BannerLoaded:b"}) << "a hidden banner has no impression";
    // The creative loaded while hidden earns its impression now, without a new load.
    sdk().ShowBanner("b");
    Advance(0.1);
    // Count matches the leading part of an entry, so the network's name can be left off.
    EXPECT_EQ(rec.Count("BannerRevenue:b:0.001000"), 1);
    platform::ads::BannerAdView* view = sdk().BannerView("b");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_NE(view->creative(), nullptr);

    Advance(29.7);  // 30.8 s: the refresh at 31 s has not come
    EXPECT_EQ(rec.Count("BannerLoaded"), 1);
    Advance(0.3);
    EXPECT_EQ(rec.Count("BannerLoaded"), 2);
    EXPECT_EQ(rec.Count("BannerRevenue"), 2);
    // From 31.1 s to 91.1 s, which takes in the refreshes at 61 s and 91 s: two more loads, each
    // with its revenue.
    Advance(60.0);
    EXPECT_EQ(rec.Count("BannerLoaded"), 4);
    EXPECT_EQ(rec.Count("BannerRevenue"), 4);

    sdk().HideBanner("b");
    sdk().StopBannerAutoRefresh("b");
    // Long enough for three refreshes at 30 s apiece, had they still been running.
    Advance(90.0);
    EXPECT_EQ(rec.Count("BannerLoaded"), 4) << "no refresh while stopped";
    EXPECT_FALSE(view->IsVisible());
    sdk().DestroyBanner("b");
    // The banner's view goes with it, so the view pointer must not be read from here on.
    world.Step(2);
    EXPECT_EQ(sdk().BannerView("b"), nullptr);
}

TEST_F(StandInMediation, AnAttachedBidServesTheLoadFromTheBidder) {
    auto settings = Calm();
    // The service's own fill always fails, so an ad that loads can only have come from the bid.
    settings.interstitialFillRate = 0.0;
    Make(settings);
    // The bid has to be attached before the load it is meant for.
    sdk().SetInterstitialLocalExtraParameter("i", "bidder_ad_response", "bid:slot:0x0:mediated:1");
    sdk().LoadInterstitial("i");
    Advance(1.0);
    sdk().ShowInterstitial("i");
    Advance(0.1);
    EXPECT_EQ(rec.Count("InterRevenue:i:0.016000:Tidewater Bids"), 1);
    rec.Clear();
    sdk().LoadInterstitial("i");
    Advance(1.0);
    EXPECT_EQ(rec.Events(), std::vector<std::string>{"InterFailed:i:204"}) << "a bid serves one load only";

    // A banner's bid arrives before the banner is made: its first load still carries it.
    rec.Clear();
    ads.reset();
    settings.bannerFillRate = 0.0;
    Make(settings);
    sdk().SetBannerLocalExtraParameter("b", "bidder_ad_response", "bid:slot:320x50:mediated:2");
    sdk().CreateBanner("b", Vellum::Ads::Sdk::BannerPosition::TopCenter);
    // Creating the banner is enough to start its load. As it is already shown when the load ends,
    // the revenue follows at once.
    sdk().ShowBanner("b");
    Advance(1.0);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"BannerLoaded:b", "BannerRevenue:b:0.000900:Tidewater Bids"}));
}

}  // namespace
