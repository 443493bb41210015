/*
 * Plays scripted remote config answers to the pacing tester and checks what it passes on to the ad
 * manager. StartFetchAsync leaves the tester waiting; Fetch then starts the request, answers it
 * and steps a frame, after which the outcome is read from the tester, the log and the ad manager.
 * Decisions turns the installed interstitial condition into a line of text by asking it over fake
 * counters, so a moved threshold shows up as a changed sign. The managers are reached through
 * process-wide instances, so tests reset them where an earlier outcome could leak in.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "game/pacing/ABTester.h"
#include "platform/FakeServices.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/mediation/AdMediation.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/common/conditions/ConditionFactory.h"
#include "vellum/common/conditions/PacingCounters.h"
#include "vellum/remote_config/RemoteConfigManager.h"

namespace {

using Vellum::Ads::AdManager;
using Style = Vellum::Ads::AdMediation::AppOpenAdsType;
using Vellum::RemoteConfig::RemoteConfigManager;
using Vellum::RemoteConfig::TaskStatus;

class ABTesterTest : public ::testing::Test {
protected:
    // The members, world included, are built before SetUp runs, and the container exists before a
    // test starts its first fetch.
    void SetUp() override { Vellum::MainThreadActionContainer::Instance(); }
    /// The fetch the analytics activation starts, answered by the scripted service.
    void Fetch(bool succeeds, const platform::remote_config::Entries& values = {}) {
        // The order matters: the request goes out, the service answers it, then one frame passes
        // before the caller looks at the outcome. `values` plays no part when the fetch fails.
        RemoteConfigManager::Instance().FetchAsyncAndActivateForABTest(true);
        if (succeeds) {
            services.remoteConfig().CompleteFetches(values);
        } else {
            services.remoteConfig().FailFetches(TaskStatus::Faulted);
        }
        world.Step();
    }
    /// Which of the pacing's decisive moments the installed interstitial condition lets through,
    /// as "install29 payout29 interval-1 interval plays2" with a '+' or '-' each: the condition is
    /// asked over counters set just below and at each threshold, the others far past theirs, with
    /// the game clock past the quiet spell after launch.
    std::string Decisions(int intervalSec) {
        // Looked up before the clock is stepped below, so the condition under test is the one
        // already in place on entry.
        const auto condition = AdManager::Instance().ConditionToShow(AdManager::DefaultInterstitialAdKey);
        if (!condition) return "none";
        // Shared with the pacing source, so changing the fields in the loop changes what the
        // condition reads at its next question.
        auto counters = std::make_shared<Counters>();
        Vellum::Conditions::PacingSource::Install(counters);
        // 200 frames of 0.1 s add 20 s of game time. A clock already past 20 s is left alone, so
        // later calls in one test cost no extra frames.
        if (engine::Time::timeAsDouble() < 20) world.Step(200, 0.1);
        std::string text;
        struct Moment {
            const char* name;
            double fromInstall, fromPayout, fromInterstitial;
            int playsSince;
        };
        const double open = 1e6;  // far past every threshold
        const double interval = intervalSec;
        // Each row is name, seconds since install, since payout and since the last interstitial,
        // then plays since it. With an interval of 45, "interval-1" asks at 44 s and "interval" at
        // 45 s, both after one play, while "plays2" asks after 1 s and two plays, where the play
        // count alone has to open the gate.
        const Moment moments[] = {
            {"install29", 29, open, open, 0},       {"payout29", open, 29, open, 0},
            {"interval-1", open, open, interval - 1, 1}, {"interval", open, open, interval, 1},
            {"plays2", open, open, 1, 2},
        };
        for (const Moment& m : moments) {
            counters->fromInstall = m.fromInstall;
            counters->fromPayout = m.fromPayout;
            counters->fromInterstitial = m.fromInterstitial;
            counters->playsSince = m.playsSince;
            text += std::string(text.empty() ? "" : " ") + m.name + (condition->IsSatisfied() ? "+" : "-");
        }
        // Taken out again so that this call's counters do not answer a later question.
        Vellum::Conditions::PacingSource::Install(nullptr);
        return text;
    }
    // One text serves the intervals 10, 30 and 45, because the moments are placed relative to the
    // interval given to Decisions.
    static std::string Expected() { return "install29- payout29- interval-1- interval+ plays2+"; }

    /// Durations in seconds; plays since the last interstitial.
    struct Counters : Vellum::Conditions::PacingCounters {
        double fromInstall = 0, fromPayout = 0, fromInterstitial = 0;
        int playsSince = 0;
        // The total runs 100 ahead, matching the 100 games reported for the last interstitial, so
        // the difference between the two is exactly playsSince.
        int GetTotalGames() override { return 100 + playsSince; }
        int GetCurrentGames() override { return playsSince; }
        Vellum::TimeSpan GetTimeSpanFromInstall() override { return Vellum::TimeSpan::FromSeconds(fromInstall); }
        int GetTotalGamesOnLastInterstitial() override { return 100; }
        Vellum::TimeSpan GetTimeSpanFromLastInterstitial() override {
            return Vellum::TimeSpan::FromSeconds(fromInterstitial);
        }
        Vellum::TimeSpan GetTimeSpanFromLastRewardSuccess() override {
            return Vellum::TimeSpan::FromSeconds(fromPayout);
        }
    };

    // Declared first, so the services are built before the log capture and the world and destroyed
    // after them.
    platform::FakeServices services;
    engine::LogCapture log{engine::LogLevel::Debug};
    engine::testing::World world;
};

TEST_F(ABTesterTest, TheOutcomeSetsThePacingFromRemoteValuesOrDefaults) {
    struct Case {
        const char* name;
        bool succeeds;
        platform::remote_config::Entries values;
        int interval;
        bool showsAppOpenAds;
        Style style;
        const char* logLine;
    };
    // A missing interval falls back to 10. App open ads are switched on by the two exact style
    // names; "default" and the differently spelled "OnlyAdmob" leave them off with the style at
    // OnlyAdmob, although the fetch itself succeeded.
    const std::vector<Case> cases = {
        {"failed fetch: built-in defaults", false, {}, 10, false, Style::OnlyAdmob, "Fetch: Fail"},
        {"only_admob", true, {{"ad_interval_sec", "45"}, {"app_open_ads_style", "only_admob"}}, 45, true,
         Style::OnlyAdmob, "Fetch: Success"},
        {"admob_and_interstitial", true, {{"app_open_ads_style", "admob_and_interstitial"}}, 10, true,
         Style::AdmobAndInterstitial, "Fetch: Success"},
        {"\"default\"", true, {{"app_open_ads_style", "default"}}, 10, false, Style::OnlyAdmob,
         "Fetch: Success"},
        {"unknown style", true, {{"app_open_ads_style", "OnlyAdmob"}}, 10, false,
         Style::OnlyAdmob, "Fetch: Success"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both managers start afresh before the tester is built, so the 45 s of one case cannot
        // pass for the outcome of the next.
        RemoteConfigManager::ResetForTesting();
        AdManager::ResetForTesting();
        ABTester tester;  // a fresh one per case; the process keeps one
        tester.StartFetchAsync();
        EXPECT_FALSE(tester.IsFetchComplete());
        // Several cases in a row expect "Fetch: Success", so a line left from the previous case
        // would satisfy the check below.
        log.Clear();
        Fetch(c.succeeds, c.values);
        EXPECT_TRUE(tester.IsFetchComplete());
        EXPECT_TRUE(log.Contains(c.logLine));
        EXPECT_EQ(tester.AdIntervalSec(), c.interval);
        EXPECT_EQ(Decisions(c.interval), Expected());
        EXPECT_EQ(AdManager::Instance().ShowsAppOpenAds(), c.showsAppOpenAds);
        EXPECT_EQ(AdManager::Instance().GetAppOpenAdsStyle(), c.style);
    }
}

TEST_F(ABTesterTest, ALaterSceneStartHearsTheOutcomeAtOnce) {
    ABTester::Instance().StartFetchAsync();
    Fetch(true, {{"ad_interval_sec", "30"}});
    // Drops the pacing applied by the first start, so whatever Decisions finds at the end must
    // come from the second one.
    AdManager::ResetForTesting();
    ABTester::Instance().StartFetchAsync();
    {
        // Long after install and every ad, but within 20 s of game time since launch.
        auto counters = std::make_shared<Counters>();
        counters->fromInstall = counters->fromPayout = counters->fromInterstitial = 1e6;
        Vellum::Conditions::PacingSource::Install(counters);
        // The refusal below says something about the quiet spell only while the clock is under 20
        // s; so far Fetch has stepped a single frame.
        ASSERT_LT(engine::Time::timeAsDouble(), 20);
        EXPECT_FALSE(AdManager::Instance().ShouldShowAd(AdManager::DefaultInterstitialAdKey));
        Vellum::Conditions::PacingSource::Install(nullptr);
    }
    // Decisions carries the clock past the quiet spell, and the condition then opens at the
    // fetched 30 s.
    EXPECT_EQ(Decisions(30), Expected()) << "applied again, without a frame";
}

TEST_F(ABTesterTest, InChinaTheLevelStartsAtOnceAndNoRemoteValueIsRead) {
    // The locale is set before Instance() is asked for the tester again, so the tester comes up as
    // the dummy.
    services.locale().Set({"zh_CN", "zh", "CN"});
    engine::ProcessResets::RunAll();  // the process starts over, in China
    ABTester& tester = ABTester::Instance();
    EXPECT_TRUE(tester.isDummy);
    tester.StartFetchAsync();
    // No answer was scripted and no frame stepped since the start, so completion has to come from
    // StartFetchAsync itself.
    EXPECT_TRUE(tester.IsFetchComplete());
    EXPECT_FALSE(RemoteConfigManager::IsInstantiated()) << "never asked";
    // Compared by their text, which spells out the conditions, rather than by object identity.
    EXPECT_EQ(AdManager::Instance().ConditionToShow(AdManager::DefaultInterstitialAdKey)->ToString(),
              Vellum::Conditions::DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds()->ToString())
        << "the ad manager keeps its own pacing";
}

}  // namespace
