// Run under the tsan preset: the adapter reports from several threads at once while the main
// thread shows ads and runs frames; every hand-over must go through the main thread's queue.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/ads/AdManagerFixture.h"

namespace {

using Vellum::Ads::AdReward;
using Vellum::Ads::AdType;

// Adds nothing to the fixture; the name of its own groups the threaded test, so a run can select
// it by suite name.
class AdManagerThreadsTest : public vellum_test::AdManagerFixture {};

TEST_F(AdManagerThreadsTest, CallbacksFromManyThreadsDuringShowsAndLoadsAreHandedToTheMainThread) {
    Ready();
    AdManager& m = Manager();
    m.showsDebugLog = true;
    constexpr int kRounds = 40;
    // These are plain ints, unlike go, because the show callbacks that raise them must run on the
    // main thread. A callback run on a service thread would race with them, which tsan reports.
    int rewards = 0, rewardedEnds = 0, interstitialEnds = 0;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    // Starts one thread that spins until go is set, so the five reporters overlap with each other
    // and with the frame loop. The report is copied into the thread because the parameter ends
    // when this lambda returns; go is captured by reference and outlives the threads, which are
    // joined below.
    auto service = [&](auto report) {
        threads.emplace_back([&, report] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i) report(i);
        });
    };
    service([&](int) { adapter->EmitInterstitialRevenuePaidEvent("iv", Revenue(0.01, AdType::Interstitial)); });
    service([&](int) { adapter->EmitRewardedAdRevenuePaidEvent("rv", Revenue(0.02, AdType::Rewarded)); });
    service([&](int) {
        adapter->EmitInterstitialClickedEvent("iv");
        adapter->EmitInterstitialLoadedEvent("iv");
        adapter->EmitInterstitialHiddenEvent("iv");
    });
    service([&](int) {
        adapter->EmitRewardedAdShownEvent("rv");
        adapter->EmitRewardedAdReceivedRewardEvent("rv", AdReward("coin", 1));
        adapter->EmitRewardedAdLoadedEvent("rv");
        adapter->EmitRewardedAdHiddenEvent("rv");
    });
    service([&](int) {
        adapter->EmitBannerLoadedEvent("bn");
        adapter->EmitInterstitialFailedEvent("iv", "FailedToLoad:x");
    });
    go = true;
    for (int i = 0; i < kRounds; ++i) {
        m.ShowInterstitial([&] { ++interstitialEnds; }, {});
        m.ShowRewardBasedVideo([&](const AdReward&) { ++rewards, ++rewardedEnds; },
                               [&](Error) { ++rewardedEnds; });
        Frame();
    }
    // After the joins no thread can report any more, so the wait below works on the complete set
    // of reports.
    for (auto& t : threads) t.join();
    // A video that closed without its reward ends after the late-reward grace.
    Wait(1 + AdManager::LateRewardGraceSeconds);
    // The exact totals show a lost or doubled hand-over: each thread reports 40 times, so rewarded
    // revenue must come to 40 * 0.02 = 0.8.
    EXPECT_EQ(m.GetTotalImpressionsOfInterstitials(), kRounds);
    EXPECT_EQ(m.GetTotalImpressionsOfRewardedVideos(), kRounds);
    EXPECT_DOUBLE_EQ(m.GetTotalAdRevenue(AdType::Rewarded), 0.02 * kRounds);
    EXPECT_EQ(analytics.CountOf("ad_interstitial_count"), kRounds);
    EXPECT_EQ(analytics.CountOf("ad_reward_end"), kRounds);
    // A rewarded end raises both counters and a failed one only the second. How many videos earn
    // their reward depends on the interleaving, so only this inequality is certain.
    EXPECT_LE(rewards, rewardedEnds);
}

}  // namespace
