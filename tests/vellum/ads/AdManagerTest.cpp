/*
 * Drives the ad manager through loading, refused, finished and failed shows, revenue counting,
 * restarts and the advertising identifier. A test calls the manager, has the scripted adapter emit
 * what the ad service would report, and steps a frame, because the end of a request is handed to
 * the next update; paid impressions are counted within the emit itself. Results are then read from
 * the callbacks, the adapter's requests and the recorded analytics. Ready() comes before a show
 * that is meant to succeed and clears the analytics but not the adapter's requests, so load counts
 * are compared with a number taken beforehand.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/ads/AdManagerFixture.h"
#include "engine/core/Log.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/common/AdvertisingIdentifier.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/TempAssets.h"
#include "vellum/common/conditions/ConditionFactory.h"
#include "vellum/user/UserDataManager.h"

namespace {

using vellum_test::AdManagerFixture;
using Vellum::Ads::AdReward;
using Vellum::Ads::AdType;
using Vellum::TimeSpan;
using F = Vellum::Conditions::ConditionFactory;

// Counts every callback a request ends in, so each path can be asked for exactly one.
struct Outcome {
    int successes = 0;
    int failures = 0;
    // Holds the reason of the latest failure; None means that no failure has been reported.
    AdManagerFixture::Error error = AdManagerFixture::Error::None;
    int Callbacks() const { return successes + failures; }
    // The returned function keeps a pointer to this Outcome, so the object must stay in place
    // until the request has ended.
    std::function<void()> Success() {
        return [this] { ++successes; };
    }
    std::function<void(const AdReward&)> RewardSuccess() {
        return [this](const AdReward&) { ++successes; };
    }
    std::function<void(AdManagerFixture::Error)> Failure() {
        return [this](AdManagerFixture::Error e) {
            ++failures;
            error = e;
        };
    }
};

class AdManagerTest : public AdManagerFixture {};

// The first load waits a full period instead of going out at once, and the banner comes last
// although it is asked for with the others.
TEST_F(AdManagerTest, StartUpQueueServesOneLoadPerPeriodHighestPriorityFirst) {
    AdManager& m = Manager();
    m.usesAppOpenAds = true;
    m.adIds = {AdManager::AdIds{}};
    m.InitAdMediation({});
    adapter->Start();
    m.InitAdUnits();
    // Long enough for the turns at 5, 10, 15 and 20 s, and short of the one that would fall at 25
    // s.
    Wait(21);
    const auto requests = adapter->Requests();
    std::vector<std::string> loads;
    for (const auto& r : requests)
        if (r.what.rfind("Load", 0) == 0) loads.push_back(r.what);
    // Stops the test on a wrong count, since the loop below takes one entry of a four-element
    // array for each load.
    ASSERT_EQ(loads, (std::vector<std::string>{"LoadAppOpenAd", "LoadRewardedAd", "LoadInterstitial", "LoadBanner"}));
    const float expected[] = {5, 10, 15, 20};
    int i = 0;
    for (const auto& r : requests)
        if (r.what.rfind("Load", 0) == 0) {
            // A turn can only fall on a 0.1 s frame, so the tolerance is a little over one frame.
            EXPECT_NEAR(r.realtime, expected[i++], 0.15) << r.what;
        }
    EXPECT_EQ(analytics.CountOf("ad_reward_starttoload"), 1);
    EXPECT_EQ(analytics.CountOf("ad_interstitial_starttoload"), 1);
}

// Callers that arrive during the start share it: one InitSdk, and every waiting callback is
// answered in the order of the calls.
TEST_F(AdManagerTest, InitAdMediationWhileStartingWaitsAndAfterwardsAnswersAtOnce) {
    AdManager& m = Manager();
    m.adIds = {AdManager::AdIds{}};
    std::vector<std::string> calls;
    m.InitAdMediation([&](bool ok) { calls.push_back(ok ? "first" : "first failed"); });
    m.InitAdMediation([&](bool ok) { calls.push_back(ok ? "second" : "second failed"); });
    EXPECT_TRUE(m.IsInitingAdMediation());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(adapter->CountOf("InitSdk"), 1);
    adapter->Start(false);  // a failed start still counts as started
    EXPECT_TRUE(m.IsInitedAdMediation());
    EXPECT_FALSE(m.IsInitingAdMediation());
    EXPECT_EQ(calls, (std::vector<std::string>{"first failed", "second failed"}));
    // Once the start is over the answer comes within the call and is true, even though the start
    // itself reported failure to the two callers before.
    m.InitAdMediation([&](bool ok) { calls.push_back(ok ? "third" : "third failed"); });
    EXPECT_EQ(calls.back(), "third");
    EXPECT_EQ(adapter->CountOf("InitSdk"), 1);
}

// The only ids belong to another platform, so the manager cannot use the fixture's adapter and has
// to supply one of its own.
TEST_F(AdManagerTest, NoMatchingIdsFallsBackToAnAdapterThatNeverLoads) {
    AdManager& m = Manager();
    AdManager::AdIds elsewhere;
    elsewhere.platform = engine::RuntimePlatform::IPhonePlayer;
    m.adIds = {elsewhere};
    m.InitAdMediation({});
    m.InitAdUnits();
    Wait(25);
    ASSERT_NE(m.Mediation(), nullptr);
    EXPECT_EQ(m.Mediation()->InterstitialId, "unexpected");
    // Not even InitSdk reached the scripted adapter, so the fallback took over before the start
    // and not after it.
    EXPECT_TRUE(adapter->Requests().empty());
    // Nobody reported a start here, yet the refusal is NotLoadedYet and not NotInitedYet: the
    // fallback counts as initialised and merely has no ad.
    EXPECT_EQ(m.EnsureCanShowInterstitial(), Error::NotLoadedYet);
}

// Each row puts one obstacle in the way of an otherwise ready manager, except where two are
// combined to show which check comes first. The request must end in that check's error, with one
// failure, no success and no full-screen ad asked of the adapter.
TEST_F(AdManagerTest, EveryRefusedShowFailsAtItsCheckWithOneCallback) {
    enum Setup {
        ConsentUndefined,
        ConsentRefused,
        UnitsNotReady,
        ConditionRefuses,
        NotLoadedOnline,
        NotLoadedOffline,
        NotAvailable
    };
    struct Case {
        const char* name;
        AdType type;
        Setup setup;
        Error error;
        const char* notLoadedEvent;  // sent once, or nullptr for none
    } cases[] = {
        {"interstitial, consent undefined", AdType::Interstitial, ConsentUndefined, Error::NotDecidedConsent, nullptr},
        {"interstitial, consent refused", AdType::Interstitial, ConsentRefused, Error::NotDecidedConsent, nullptr},
        {"interstitial, units not ready", AdType::Interstitial, UnitsNotReady, Error::NotInitedYet, nullptr},
        {"interstitial, condition", AdType::Interstitial, ConditionRefuses, Error::SkippedByConditionToShow, nullptr},
        {"interstitial, not loaded online", AdType::Interstitial, NotLoadedOnline, Error::NotLoadedYet,
         "ad_interstitial_notloaded"},
        {"interstitial, not loaded offline", AdType::Interstitial, NotLoadedOffline, Error::NotInternetReachable,
         nullptr},
        {"interstitial, switched off", AdType::Interstitial, NotAvailable, Error::NotAvailable, nullptr},
        // Rewarded asks for the ad units before consent.
        {"rewarded, consent undefined, units not ready", AdType::Rewarded, ConsentUndefined, Error::NotInitedYet,
         nullptr},
        {"rewarded, consent refused", AdType::Rewarded, ConsentRefused, Error::NotDecidedConsent, nullptr},
        {"rewarded, condition", AdType::Rewarded, ConditionRefuses, Error::SkippedByConditionToShow, nullptr},
        {"rewarded, not loaded online", AdType::Rewarded, NotLoadedOnline, Error::NotLoadedYet, "ad_reward_notloaded"},
        {"rewarded, not loaded offline", AdType::Rewarded, NotLoadedOffline, Error::NotInternetReachable, nullptr},
        {"app-open, consent undefined", AdType::AppOpen, ConsentUndefined, Error::NotDecidedConsent, nullptr},
        {"app-open, units not ready", AdType::AppOpen, UnitsNotReady, Error::NotInitedYet, nullptr},
        {"app-open, condition", AdType::AppOpen, ConditionRefuses, Error::SkippedByConditionToShow, nullptr},
        {"app-open, not loaded offline", AdType::AppOpen, NotLoadedOffline, Error::NotInternetReachable, nullptr},
        {"banner, consent undefined", AdType::Banner, ConsentUndefined, Error::NotDecidedConsent, nullptr},
        {"banner, units not ready", AdType::Banner, UnitsNotReady, Error::NotInitedYet, nullptr},
        {"banner, condition", AdType::Banner, ConditionRefuses, Error::SkippedByConditionToShow, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case leaves its consent, network state, condition and lost ads behind, so each starts
        // from a new manager and adapter. The fixture's factory reads the adapter member when it
        // is called, so replacing the pointer before InitAdMediation is enough.
        AdManager::ResetForTesting();
        adapter = std::make_shared<vellum_test::ScriptedAdapter>();
        AdManager& m = Manager();
        m.usesAppOpenAds = true;
        m.SetShowsAppOpenAds(true);
        // Both are restored before Ready(), which needs them to load the ads; the case's own
        // obstacle is set up afterwards.
        consent = Vellum::Ternary::True;
        network->SetReachable(true);
        // The mediation is started but InitAdUnits is left out. The rewarded case with undefined
        // consent takes this path as well, so that two checks could refuse it and the error tells
        // which one runs first.
        if (c.setup == UnitsNotReady || (c.type == AdType::Rewarded && c.setup == ConsentUndefined)) {
            m.adIds = {AdManager::AdIds{}};
            m.InitAdMediation({});
            adapter->Start();
        } else {
            Ready();
        }
        // The consent query reads this member each time it is asked, so a change after Ready()
        // applies to the coming show.
        if (c.setup == ConsentUndefined) consent = Vellum::Ternary::Undefined;
        if (c.setup == ConsentRefused) consent = Vellum::Ternary::False;
        if (c.setup == NotAvailable) m.isAvailable = false;
        const std::string key = "placement";
        if (c.setup == ConditionRefuses) m.SetConditionToShow(key, F::NonSatisfied());
        // A failure to play uses up the loaded ad while no request is open. The reload waits at
        // least a second, far longer than the single frame below, so the ad is still missing when
        // the show is tried.
        if (c.setup == NotLoadedOnline || c.setup == NotLoadedOffline) {
            adapter->EmitInterstitialFailedToPlayEvent("iv-unit", "gone");
            adapter->EmitRewardedAdFailedToPlayEvent("rv-unit", "gone");
            adapter->EmitAppOpenAdFailedToPlayEvent("ao-unit", "gone");
            // The missing ad is the same in both setups; only the network decides between
            // NotLoadedYet and NotInternetReachable.
            network->SetReachable(c.setup == NotLoadedOnline);
        }
        // Cleared a second time because the failures emitted above can leave events of their own.
        analytics.ClearRecordedEvents();
        Outcome outcome;
        switch (c.type) {
            case AdType::Interstitial:
                // The question and the show must give the same reason, and between them they may
                // send the not-loaded event only once.
                EXPECT_EQ(m.EnsureCanShowInterstitial(key), c.error);
                m.ShowInterstitialWithKey(key, outcome.Success(), outcome.Failure());
                break;
            case AdType::Rewarded: m.ShowRewardBasedVideoWithKey(key, outcome.RewardSuccess(), outcome.Failure()); break;
            case AdType::AppOpen: m.ShowAppOpenAdWithKey(key, outcome.Success(), outcome.Failure()); break;
            case AdType::Banner: m.ShowBannerWithKey(key, Vellum::Ads::AdPosition::TopCenter, outcome.Success(), outcome.Failure()); break;
        }
        // Gives a failure that was handed over its chance to run, and would also bring out a
        // second callback.
        Frame();
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.Callbacks(), 1);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(adapter->CountOf("ShowInterstitial") + adapter->CountOf("ShowRewardedAd") +
                      adapter->CountOf("ShowAppOpenAd"),
                  0);
        if (c.notLoadedEvent) {
            EXPECT_EQ(analytics.CountOf(c.notLoadedEvent), 1);
        }
        // Adds up both names, so an event sent for the wrong ad type, or for a case that expects
        // none, is noticed too.
        EXPECT_EQ(analytics.CountOf("ad_interstitial_notloaded") + analytics.CountOf("ad_reward_notloaded"),
                  c.notLoadedEvent ? 1 : 0);
    }
}

// The same lost ad as in the table's online case, where a failure callback was given and the event
// was sent; without that callback the refusal stays silent.
TEST_F(AdManagerTest, NotLoadedRewardedWithoutFailureCallbackSendsNothing) {
    Ready();
    adapter->EmitRewardedAdFailedToPlayEvent("rv-unit", "gone");
    Frame();
    analytics.ClearRecordedEvents();
    Manager().ShowRewardBasedVideo([](const AdReward&) { FAIL(); }, {});
    Frame();
    EXPECT_EQ(analytics.CountOf("ad_reward_notloaded"), 0);
}

// Follows one interstitial from show to reload and on to the next show, with the pacing that its
// end sets in between.
TEST_F(AdManagerTest, InterstitialEndRecordsPacingAndReloadsAfterTheDelay) {
    Ready();
    AdManager& m = Manager();
    // Gives the games total a value other than zero, so that the stamp checked after the end is
    // known to come from this show.
    Vellum::User::UserDataManager::Instance().IncrementGamePlayCount(true, 3);
    Outcome outcome;
    std::vector<std::string> order;
    m.ShowInterstitial([&] { order.push_back("success"); ++outcome.successes; }, outcome.Failure(),
                       [&] { order.push_back("start"); });
    EXPECT_EQ(adapter->CountOf("ShowInterstitial"), 1);
    // Set by the show itself, before the ad is hidden, so that coming back from the ad does not
    // bring up an app-open ad.
    EXPECT_TRUE(m.SkipsAppOpenAdsOnce());
    EXPECT_EQ(analytics.CountOf("ad_interstitial_start"), 1);
    adapter->EmitInterstitialShownEvent("iv-unit");
    adapter->EmitInterstitialClickedEvent("iv-unit");
    adapter->EmitInterstitialClickedEvent("iv-unit");
    adapter->EmitInterstitialHiddenEvent("iv-unit");
    EXPECT_EQ(outcome.Callbacks(), 0) << "handed to the next update";
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"start", "success"}));
    EXPECT_EQ(outcome.Callbacks(), 1);
    // Two clicks were emitted; one show reports at most one.
    EXPECT_EQ(analytics.CountOf("ad_interstitial_click"), 1);
    EXPECT_EQ(analytics.CountOf("ad_interstitial_end"), 1);
    EXPECT_EQ(m.GetTotalGamesOnLastInterstitial(), 3);
    EXPECT_LT(m.GetTimeSpanFromLastInterstitial(), TimeSpan::FromSeconds(1));
    const int loadsBefore = adapter->CountOf("LoadInterstitial");
    Wait(7);  // 1 s delay, then at most one 5 s queue period
    EXPECT_EQ(adapter->CountOf("LoadInterstitial"), loadsBefore + 1);
    // With the ad loaded again, only the pacing condition is left to refuse the show.
    adapter->EmitInterstitialLoadedEvent("iv-unit");
    // The default condition refuses for 10 s after the end.
    EXPECT_EQ(m.EnsureCanShowInterstitial(), Error::SkippedByConditionToShow);
    // Brings the time since the end to 11 s: 7 s of waiting for the reload plus these 4, past the
    // limit of 10.
    Wait(4);
    EXPECT_EQ(m.EnsureCanShowInterstitial(), Error::None);
    // The second show reports both interval events from the end of the first.
    m.ShowInterstitial({}, {});
    // Counted since Ready(), so this covers both shows: the first had no earlier end to measure
    // from and sends no interval.
    EXPECT_EQ(analytics.CountOf("interval_from_last_interstitial"), 1);
    adapter->EmitInterstitialHiddenEvent("iv-unit");
    Frame();
    EXPECT_EQ(analytics.CountOf("interval_between_end_of_interstitial"), 1);
}

// Asking whether the settings asset exists loads a copy of it and drops it again; the live
// manager's pacing must not go with the copy.
TEST_F(AdManagerTest, AskingWhetherTheSettingsExistLeavesTheLiveManagersPacingInPlace) {
    // Gives Exists() an asset to find and load; its empty object sets no field.
    vellum_test::TempAssets assets;
    assets.WriteSettings("AdManager", "{}");
    Ready();
    Manager().ShowInterstitial({}, {});
    adapter->EmitInterstitialHiddenEvent("iv-unit");
    Frame();
    // Confirms that the pacing refuses before the copy is made. If the copy took the pacing with
    // it, the same question below would get another answer.
    ASSERT_EQ(Manager().EnsureCanShowInterstitial(), Error::SkippedByConditionToShow);
    ASSERT_TRUE(AdManager::Exists());
    EXPECT_EQ(Manager().EnsureCanShowInterstitial(), Error::SkippedByConditionToShow);
}

// Two kinds of failure with different delays: one while playing, which ends the open request, and
// one while loading, which has no request to end.
TEST_F(AdManagerTest, FailuresEndTheRequestOnceAndReloadAfterTheirDelays) {
    Ready();
    AdManager& m = Manager();
    Outcome outcome;
    m.ShowInterstitial(outcome.Success(), outcome.Failure());
    adapter->EmitInterstitialFailedToPlayEvent("iv-unit", "FailedToPlay:boom");
    Frame();
    EXPECT_EQ(outcome.Callbacks(), 1);
    EXPECT_EQ(outcome.error, Error::FailedToPlay);
    EXPECT_EQ(analytics.CountOf("ad_interstitial_failtoplay"), 1);
    // A load failure touches no request and retries after 10 s plus the queue wait.
    const int loads = adapter->CountOf("LoadInterstitial");
    // Covers the 1 s delay after a failed play plus at most one 5 s queue period.
    Wait(7);
    EXPECT_EQ(adapter->CountOf("LoadInterstitial"), loads + 1);
    adapter->EmitInterstitialFailedEvent("iv-unit", "FailedToLoad:no fill");
    Frame();
    EXPECT_EQ(analytics.CountOf("ad_interstitial_failtoload"), 1);
    // Still inside the 10 s delay, so no new load may have gone out.
    Wait(9);
    EXPECT_EQ(adapter->CountOf("LoadInterstitial"), loads + 1);
    // About 15.1 s have passed since the failed load, just over the longest wait possible: 10 s of
    // delay and a 5 s period.
    Wait(6);
    EXPECT_EQ(adapter->CountOf("LoadInterstitial"), loads + 2);
    EXPECT_EQ(outcome.Callbacks(), 1);
}

// A banner stays wanted until the game hides it, so a failed load is repeated without a new show
// and without calling the caller back again.
TEST_F(AdManagerTest, AFailedBannerIsAskedForAgainUntilItIsHidden) {
    Ready();
    AdManager& m = Manager();
    Outcome outcome;
    m.ShowBannerWithKey("bn", Vellum::Ads::AdPosition::BottomCenter, outcome.Success(), outcome.Failure());
    Wait(6);  // the queue serves the load
    // Ready() and the show can both have caused loads, so later counts are measured from here.
    const int loads = adapter->CountOf("LoadBanner");
    ASSERT_GE(loads, 1);
    // A refresh without fill: the adapter destroys the service's banner, so the strip stays empty
    // unless the manager asks again (after 10 s, plus the queue's wait).
    adapter->EmitBannerFailedEvent("bn-unit", "FailedToLoad:no fill");
    Frame();
    EXPECT_EQ(outcome.Callbacks(), 1);
    // Unlike an interstitial, a banner can be asked for before it is loaded, so here a failed load
    // does end the open request.
    EXPECT_EQ(outcome.error, Error::FailedToLoad);
    Wait(9);
    EXPECT_EQ(adapter->CountOf("LoadBanner"), loads);
    // Makes about 16 s since the failure, enough for the 10 s delay and a full queue period.
    Wait(7);
    EXPECT_EQ(adapter->CountOf("LoadBanner"), loads + 1);
    EXPECT_EQ(outcome.Callbacks(), 1);
    // Hidden by the game, a banner that fails stays away.
    m.HideBanner();
    adapter->EmitBannerFailedEvent("bn-unit", "FailedToLoad:no fill");
    // Twice the 15 s that a retry could take at the longest, so a load still pending would have
    // shown up.
    Wait(30);
    EXPECT_EQ(adapter->CountOf("LoadBanner"), loads + 1);
}

// The banner in the list does not count as full-screen, so the fifth such impression is the second
// rewarded one, sixth in the list. The interstitial after it makes six and must not send the
// milestone again.
TEST_F(AdManagerTest, FifthFullScreenImpressionIsReportedOnce) {
    Ready();
    const AdType types[] = {AdType::Interstitial, AdType::Rewarded, AdType::Banner, AdType::AppOpen,
                            AdType::Interstitial, AdType::Rewarded, AdType::Interstitial};
    for (AdType type : types) {
        const auto r = Revenue(0.01, type);
        if (type == AdType::Interstitial) adapter->EmitInterstitialRevenuePaidEvent("u", r);
        if (type == AdType::Rewarded) adapter->EmitRewardedAdRevenuePaidEvent("u", r);
        if (type == AdType::Banner) adapter->EmitBannerRevenuePaidEvent("u", r);
        if (type == AdType::AppOpen) adapter->EmitAppOpenAdRevenuePaidEvent("u", r);
    }
    EXPECT_EQ(analytics.CountOf("ad_impression_5_times"), 1);
    EXPECT_EQ(Manager().Data().GetTotalImpressionsOfFullScreenAds(), 6);
    EXPECT_EQ(analytics.CountOf("ad_interstitial_count"), 3);
    EXPECT_EQ(analytics.CountOf("ad_reward_count"), 2);
    // No app-open ad was shown in this test, so the start event comes from the paid impression.
    EXPECT_EQ(analytics.CountOf("ad_appopen_start"), 1);
}

// Milestones depend on two records: the ad manager's totals and the analytics manager's list of
// names already sent. Losing either across the restart would repeat or skip some.
TEST_F(AdManagerTest, InterstitialImpressionMilestonesAreSentOncePerInstallAcrossARestart) {
    Ready();
    auto pay = [&](int n) {
        for (int i = 0; i < n; ++i)
            adapter->EmitInterstitialRevenuePaidEvent("iv-unit", Revenue(0.02, AdType::Interstitial));
    };
    // Totals 1 to 4 pass the milestones at 1 and 3.
    pay(4);
    // A restart: both managers read their records back.
    Manager().SaveData();
    // Has to come before the resets below, which drop both managers; the new ones know only what
    // was stored.
    Vellum::Analytics::AnalyticsManager::Instance().SaveData();
    AdManager::ResetForTesting();
    Vellum::Analytics::AnalyticsManager::ResetForTesting();
    // The analytics reference points into this object, and Ready() clears events through it.
    // Without this second owner, assigning recorder below could leave the reference dangling.
    const auto beforeRestart = recorder;  // the fixture's `analytics` still names it
    // The new analytics manager knows no adapter yet, so a recorder is registered with it; from
    // here on the checks read this one.
    recorder = vellum_test::RecordingAdapter::AddToManager();
    adapter = std::make_shared<vellum_test::ScriptedAdapter>();
    Ready();
    EXPECT_EQ(Manager().GetTotalImpressionsOfInterstitials(), 4);
    // Carries the total from 4 to 11, past the milestones at 5, 7 and 10.
    pay(7);
    EXPECT_EQ(recorder->CountOf("interstitial_impression_005"), 1);
    EXPECT_EQ(recorder->CountOf("interstitial_impression_007"), 1);
    EXPECT_EQ(recorder->CountOf("interstitial_impression_010"), 1);
    EXPECT_EQ(recorder->CountOf("interstitial_impression_001"), 0) << "sent before the restart";
    EXPECT_EQ(recorder->CountOf("interstitial_impression_003"), 0) << "sent before the restart";
    // The names sent before the restart must still be on the list, which is what keeps them from
    // being sent again.
    const auto sent = Vellum::Analytics::AnalyticsManager::Instance().GetSentEventNames();
    for (const char* name : {"interstitial_impression_001", "interstitial_impression_003"})
        EXPECT_NE(std::find(sent.begin(), sent.end(), name), sent.end()) << name;
}

// Zero, negative and NaN amounts still count as impressions but must stay out of the sum; a single
// NaN added to it would turn the total into NaN for good.
TEST_F(AdManagerTest, RevenueOfZeroOrLessCountsTheImpressionOnly) {
    Ready();
    AdManager& m = Manager();
    std::vector<int> impressed;
    // The listener gets the running total for the ad type, so four impressions must arrive as 1,
    // 2, 3, 4.
    m.OnAdImpressed.Add([&](AdType, int total) { impressed.push_back(total); });
    for (double amount : {0.5e-3, 0.0, -1.0, std::nan("")})
        adapter->EmitBannerRevenuePaidEvent("bn-unit", Revenue(amount, AdType::Banner));
    EXPECT_EQ(m.GetTotalImpressionsOfBanners(), 4);
    EXPECT_DOUBLE_EQ(m.GetTotalAdRevenue(AdType::Banner), 0.5e-3);
    EXPECT_EQ(impressed, (std::vector<int>{1, 2, 3, 4}));
    // The impressions without revenue stay in the divisor: 0.0005 / 4 * 1000 = 0.125.
    EXPECT_DOUBLE_EQ(m.GetCPM(AdType::Banner), 0.5e-3 / 4 * 1000);
    // A type without figures reads -1, which keeps it apart from one that has earned nothing.
    EXPECT_EQ(m.GetCPM(static_cast<AdType>(9)), -1);
}

// The skip left by a full-screen ad is good for one return: the first resume uses it up and the
// second shows the ad.
TEST_F(AdManagerTest, ReturningFromTheBackgroundAfterAFullScreenAdShowsNoAppOpenAdOnce) {
    AdManager& m = Manager();
    m.usesAppOpenAds = true;
    m.SetShowsAppOpenAds(true);
    Ready();
    m.ShowInterstitial({}, {});
    adapter->EmitInterstitialHiddenEvent("iv-unit");
    Frame();
    m.OnResume(TimeSpan::FromSeconds(30));
    EXPECT_EQ(adapter->CountOf("ShowAppOpenAd"), 0);
    int started = 0, ended = 0;
    m.OnAppOpenStarted.Add([&] { ++started; });
    m.OnAppOpenEnded.Add([&] { ++ended; });
    // The same time away as before, so only the used-up skip can explain the different result.
    m.OnResume(TimeSpan::FromSeconds(30));
    EXPECT_EQ(adapter->CountOf("ShowAppOpenAd"), 1);
    EXPECT_EQ(started, 1);
    adapter->EmitAppOpenAdRevenuePaidEvent("ao-unit", Revenue(0.02, AdType::AppOpen));
    adapter->EmitAppOpenAdHiddenEvent("ao-unit");
    Frame();
    EXPECT_EQ(ended, 1);
    // An app-open ad, unlike an interstitial, leaves no skip behind for the next return.
    EXPECT_FALSE(m.SkipsAppOpenAdsOnce());
    EXPECT_EQ(analytics.CountOf("ad_appopen_end"), 1);
    // The show and its paid impression together give one start event, not two.
    EXPECT_EQ(analytics.CountOf("ad_appopen_start"), 1);
}

TEST_F(AdManagerTest, TimeAwayCountsOnceMoreTowardsTheTimeSinceTheLastInterstitial) {
    Ready();
    AdManager& m = Manager();
    m.ShowInterstitial({}, {});
    adapter->EmitInterstitialHiddenEvent("iv-unit");
    Frame();
    Wait(5);
    // 60 s in the background: the wall clock moved, and the resume moves the stamp back by it.
    wall.AdvanceTicks(60 * Vellum::TimeSpan::TicksPerSecond);
    m.OnResume(TimeSpan::FromSeconds(60));
    // The 60 s count twice: 5 s of waiting, 60 s on the wall clock and 60 s from moving the stamp
    // back make 125.
    EXPECT_NEAR(m.GetTimeSpanFromLastInterstitial().TotalSeconds(), 125, 0.25);
    EXPECT_GT(m.GetTimeSpanFromLastRewardSuccess(), TimeSpan::FromDays(365 * 1000)) << "no payout yet: unmoved";
}

TEST_F(AdManagerTest, AdDataPersistsAndAFreshInstallSummaryReadsZeroes) {
    // Read before Ready(), so the summary has to work without a started mediation and with no
    // stored data.
    EXPECT_EQ(Manager().GetAdRevenueSummary(),
              "BN:\t         0 times,\t $0.000000\n"
              "IV:\t         0 times,\t $0.000000\n"
              "RV:\t         0 times,\t $0.000000\n"
              "AO:\t         0 times,\t $0.000000\n"
              "TOTAL:\t $0.000000");
    // The amount is cut to four decimals in this text, while the summary shows six.
    EXPECT_EQ(Revenue(0.00012345, AdType::Interstitial).ToString(), "0.0001USD - Net:Interstitial (exact)");
    Ready();
    adapter->EmitRewardedAdRevenuePaidEvent("rv-unit", Revenue(0.25, AdType::Rewarded));
    // Nothing calls SaveData() here, unlike in the milestone test, so the impression has to reach
    // the storage without the caller's help.
    AdManager::ResetForTesting();
    EXPECT_EQ(Manager().GetTotalImpressionsOfRewardedVideos(), 1);
    EXPECT_DOUBLE_EQ(Manager().GetTotalAdRevenue(), 0.25);
}

// A platform that answers on a thread of its own with a fixed identifier and error text.
class ThreadedIdentifier : public Vellum::IAdvertisingIdentifier {
public:
    ThreadedIdentifier(std::string id, std::string error) : id(std::move(id)), error(std::move(error)) {}
    ~ThreadedIdentifier() override {
        // Destroying a std::thread that is still joinable ends the process, so the worker is
        // joined here if Request() has not done it.
        if (worker.joinable()) worker.join();
    }
    void Request(Answer answer) override {
        worker = std::thread([this, answer] { answer(id, error); });
        // Waiting here makes the order fixed: the answer has been given on the other thread by the
        // time Request() returns. It also leaves the member free for another request.
        worker.join();
    }

private:
    const std::string id, error;
    std::thread worker;
};

// An error does not replace the answer: the callback still runs once, with whatever identifier
// came along, even an empty one.
TEST_F(AdManagerTest, TheAdvertisingIdArrivesOnTheMainThreadAfterAnyErrorIsLogged) {
    struct Case {
        const char* name;
        std::string id, error;
        bool logsError;
    };
    const std::vector<Case> cases = {
        {"an identifier", "0f0e0d0c-0b0a-4908-8706-050403020100", "", false},
        {"none, with the platform's reason", "", "no identifier service", true},
        {"an identifier not kept", "0f0e0d0c-0b0a-4908-8706-050403020101", "disk full", true},
    };
    // Brings the container up on the main thread before an answer can arrive from another one.
    Vellum::MainThreadActionContainer::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vellum::AdvertisingIdentifier::Install(std::make_shared<ThreadedIdentifier>(c.id, c.error));
        engine::LogCapture log(engine::LogLevel::Debug);
        // An optional tells a callback that has not run from one that ran with an empty
        // identifier, as in the second case.
        std::optional<std::string> got;
        int calls = 0;
        const std::thread::id mainThread = std::this_thread::get_id();
        AdManager::GetAdversitingID([&](const std::string& id) {
            got = id;
            ++calls;
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        });
        // The platform's thread has already finished at this point, so an empty value shows that
        // the answer is waiting for the next frame.
        EXPECT_FALSE(got) << "handed to the main thread, not run on the platform's";
        Frame();
        EXPECT_EQ(got, c.id);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(log.Contains("ERROR: " + c.error), c.logsError);
        // The installed identifier is global, so it is taken out again before the next case or
        // test.
        Vellum::AdvertisingIdentifier::Install(nullptr);
    }
}

}  // namespace
