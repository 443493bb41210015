#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/testing/World.h"
#include "game/pacing/ABTester.h"
#include "platform/FakeServices.h"
#include "vellum/ads/AdManager.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/remote_config/RemoteConfigManager.h"

namespace {

using Vellum::Ads::AdManager;
using Vellum::RemoteConfig::RemoteConfigManager;
using Vellum::RemoteConfig::TaskStatus;

class ABTesterTest : public ::testing::Test {
protected:
    void SetUp() override { Vellum::MainThreadActionContainer::Instance(); }
    /// The fetch the analytics activation starts, answered by the scripted service.
    void Fetch(bool succeeds, const platform::remote_config::Entries& values = {}) {
        RemoteConfigManager::Instance().FetchAsyncAndActivateForABTest(true);
        if (succeeds) {
            services.remoteConfig().CompleteFetches(values);
        } else {
            services.remoteConfig().FailFetches(TaskStatus::Faulted);
        }
        world.Step();
    }
    std::string Interstitial() {
        const auto* condition = AdManager::Instance().ConditionToShow("default_interstitial");
        return condition ? condition->ToString() : "none";
    }
    static std::string Expected(int intervalSec) {
        return "All(All(IntervalFromInstall>=30, IntervalFromOpen>=20, IntervalFromLastRewardAdSuccess>=30), "
               "Any(IntervalFromLastInterstitialAd>=" +
               std::to_string(intervalSec) + ", PlayCountFromLastInterstitialAd>=2))";
    }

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
        AdManager::AppOpenAdsStyle style;
        const char* logLine;
    };
    const std::vector<Case> cases = {
        {"failed fetch: built-in defaults", false, {}, 10, false, AdManager::AppOpenAdsStyle::OnlyAdmob, "Fetch: Fail"},
        {"only_admob", true, {{"ad_interval_sec", "45"}, {"app_open_ads_style", "only_admob"}}, 45, true,
         AdManager::AppOpenAdsStyle::OnlyAdmob, "Fetch: Success"},
        {"admob_and_interstitial", true, {{"app_open_ads_style", "admob_and_interstitial"}}, 10, true,
         AdManager::AppOpenAdsStyle::AdmobAndInterstitial, "Fetch: Success"},
        {"\"default\"", true, {{"app_open_ads_style", "default"}}, 10, false, AdManager::AppOpenAdsStyle::OnlyAdmob,
         "Fetch: Success"},
        {"unknown style", true, {{"app_open_ads_style", "OnlyAdmob"}}, 10, false,
         AdManager::AppOpenAdsStyle::OnlyAdmob, "Fetch: Success"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigManager::ResetForTesting();
        AdManager::ResetForTesting();
        ABTester tester;  // a fresh one per case; the process keeps one
        tester.StartFetchAsync();
        EXPECT_FALSE(tester.IsFetchComplete());
        log.Clear();
        Fetch(c.succeeds, c.values);
        EXPECT_TRUE(tester.IsFetchComplete());
        EXPECT_TRUE(log.Contains(c.logLine));
        EXPECT_EQ(tester.AdIntervalSec(), c.interval);
        EXPECT_EQ(Interstitial(), Expected(c.interval));
        EXPECT_EQ(AdManager::Instance().ShowsAppOpenAds(), c.showsAppOpenAds);
        EXPECT_EQ(AdManager::Instance().GetAppOpenAdsStyle(), c.style);
    }
}

TEST_F(ABTesterTest, ALaterSceneStartHearsTheOutcomeAtOnce) {
    ABTester::Instance().StartFetchAsync();
    Fetch(true, {{"ad_interval_sec", "30"}});
    AdManager::ResetForTesting();
    ABTester::Instance().StartFetchAsync();
    EXPECT_EQ(Interstitial(), Expected(30)) << "applied again, without a frame";
}

TEST_F(ABTesterTest, InChinaTheLevelStartsAtOnceAndNoRemoteValueIsRead) {
    services.locale().Set({"zh_CN", "zh", "CN"});
    engine::ProcessResets::RunAll();  // the process starts over, in China
    ABTester& tester = ABTester::Instance();
    EXPECT_TRUE(tester.isDummy);
    tester.StartFetchAsync();
    EXPECT_TRUE(tester.IsFetchComplete());
    EXPECT_FALSE(RemoteConfigManager::IsInstantiated()) << "never asked";
    EXPECT_EQ(Interstitial(), "none") << "the ad manager keeps its own pacing";
}

}  // namespace
