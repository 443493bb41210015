// The harsh network under load from several threads: every request gets exactly one answer, none
// on the main thread (run under TSan in the tsan preset).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdNetworkFixture.h"
#include "platform/ads/FullScreenAdView.h"

namespace {

class HarshNetwork : public adtest::AdNetworkFixture {
protected:
    static platform::ads::StandInAdNetworkSettings Harsh() {
        auto s = Calm();
        s.interstitialFillRate = s.rewardedFillRate = s.bannerFillRate = 0.5;
        s.displayFailureRate = 0.1;
        s.loadLatency = {0.1, 3.0};
        s.callbackThreads = 3;
        s.randomCallbackThreads = true;
        s.interstitialCloseDelay = 0.5;
        s.rewardedDuration = 1;
        return s;
    }
};

TEST_F(HarshNetwork, EveryRequestFromAnyThreadGetsExactlyOneAnswer) {
    Make(Harsh());
    constexpr int kThreads = 4, kLoadsEach = 30;
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t)
        callers.emplace_back([this, t] {
            for (int i = 0; i < kLoadsEach; ++i) {
                const std::string unit = "u" + std::to_string(t) + "-" + std::to_string(i);
                if (i % 2 == 0)
                    ads->mediation().LoadInterstitial(unit);
                else
                    ads->mediation().LoadRewardedAd(unit);
            }
        });
    // The main thread keeps the frames (and so the answers) going while the callers ask.
    for (int frame = 0; frame < 20; ++frame) world.Step(1, 0.1);
    for (auto& c : callers) c.join();
    Advance(4.0);
    const int loads = kThreads * kLoadsEach;
    EXPECT_EQ(rec.Count("InterLoaded") + rec.Count("InterFailed") + rec.Count("RewardedLoaded") +
                  rec.Count("RewardedFailed"),
              loads);
    EXPECT_GT(rec.Count("InterLoaded") + rec.Count("RewardedLoaded"), loads / 4) << "about half fill";
    EXPECT_GT(rec.Count("InterFailed:") + rec.Count("RewardedFailed:"), loads / 4);

    // Each filled ad shown once from the main thread: one display or display failure, and for each
    // display one hidden, whatever the threads and the order they answer in.
    int shows = 0;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kLoadsEach; ++i) {
            const std::string unit = "u" + std::to_string(t) + "-" + std::to_string(i);
            const bool interstitial = i % 2 == 0;
            if (!(interstitial ? ads->mediation().IsInterstitialReady(unit) : ads->mediation().IsRewardedAdReady(unit)))
                continue;
            ++shows;
            interstitial ? ads->mediation().ShowInterstitial(unit) : ads->mediation().ShowRewardedAd(unit);
            Advance(1.2);
            if (auto* view = ads->mediation().ShownAd()) Press(view->CloseButton());
            Advance(0.1);
        }
    EXPECT_EQ(rec.Count("InterDisplayed") + rec.Count("InterDisplayFailed") + rec.Count("RewardedDisplayed") +
                  rec.Count("RewardedDisplayFailed"),
              shows);
    EXPECT_EQ(rec.Count("InterHidden"), rec.Count("InterDisplayed"));
    EXPECT_EQ(rec.Count("RewardedHidden"), rec.Count("RewardedDisplayed"));
    EXPECT_EQ(rec.Count("Reward:"), rec.Count("RewardedDisplayed")) << "each video watched to its end pays";
    EXPECT_FALSE(rec.AnyOnMainThread());
}

}  // namespace
