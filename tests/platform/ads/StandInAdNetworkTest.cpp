// The network's timeline on the engine's real-time clock, its settings asset, and the other two
// services over it: header bidding and (in its own file) app-open.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "platform/ads/AdNetworkFixture.h"
#include "platform/ads/StandInAdNetwork.h"

namespace {

using platform::ads::StandInAdNetwork;
using platform::ads::StandInAdNetworkSettings;
using Vellum::Ads::Sdk::BidRequest;

TEST(StandInAdNetworkTimeline, StepsRunOnTheFirstTickTheirDelayAfterTheFrameTheyWereAskedIn) {
    auto network = std::make_shared<StandInAdNetwork>(StandInAdNetworkSettings{});
    std::vector<std::string> ran;
    network->Tick(9.9);  // the end of the frame before
    network->After(2.0, [&] { ran.push_back("late"); });
    network->After(0.5, [&] { ran.push_back("early"); });
    const auto cancelled = network->After(1.0, [&] { ran.push_back("cancelled"); });
    network->Cancel(cancelled);
    network->Tick(10.0);  // the first tick that sees them: due at 10.4 and 11.9
    EXPECT_TRUE(ran.empty());
    network->Tick(10.3);
    EXPECT_TRUE(ran.empty());
    network->Tick(13.0);  // both due by now: earliest first
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
    network->After(0, [&] {
        ran.push_back("zero");
        network->After(0, [&] { ran.push_back("added while ticking"); });
    });
    network->Tick(13.0);
    EXPECT_EQ(ran.back(), "zero");
    network->Tick(13.0);
    EXPECT_EQ(ran.back(), "added while ticking");
}

TEST(StandInAdNetworkTimeline, TicksOnEveryFrameOfTheEngineWithoutWallTime) {
    engine::testing::World world;
    auto network = std::make_shared<StandInAdNetwork>(StandInAdNetworkSettings{});
    network->AttachToCurrentEngine();
    network->AttachToCurrentEngine();  // once per engine
    int ran = 0;
    network->After(30.0, [&] { ++ran; });
    world.Step(1, 0.1);
    world.Step(1, 29.8);
    EXPECT_EQ(ran, 0);
    world.Step(1, 0.2);  // 30 s of the manual clock, not of the wall
    EXPECT_EQ(ran, 1);
}

// A busy machine may hold a callback thread back for several frames; with answersWithinFrame the
// frame's tick waits for it, so what the game sees next frame does not hang on the scheduler.
TEST(StandInAdNetworkTimeline, ATickWaitsForTheCallbacksOfItsFrameWhenAnswersComeWithinTheFrame) {
    StandInAdNetworkSettings settings;
    settings.answersWithinFrame = true;
    auto network = std::make_shared<StandInAdNetwork>(settings);
    std::atomic<int> ran{0};
    const auto slow = [&ran] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ++ran;
    };
    network->Tick(1.0);
    network->Deliver({slow, slow});  // on the main thread, as a press on an ad's close control
    EXPECT_EQ(ran.load(), 2) << "the frame went on before the callbacks of the press had run";
    network->After(0, [&network, slow] { network->Deliver({slow}); });
    std::thread other([&network, slow] { network->Deliver({slow}); });  // and from elsewhere
    other.join();
    network->Tick(1.1);
    EXPECT_EQ(ran.load(), 4);
}

TEST(StandInAdNetworkSettingsAsset, ShippedFilesReadAsPlausibleAndHarshNetworks) {
    engine::testing::World world;
    engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
    const auto plain = StandInAdNetworkSettings::Load();
    EXPECT_TRUE(plain.consentFlowEnabled);
    EXPECT_TRUE(plain.termsPromptEnabled);
    EXPECT_GT(plain.interstitialFillRate, 0.8);
    EXPECT_LT(plain.displayFailureRate, 0.05);
    EXPECT_EQ(plain.bannerRefreshSeconds, 30);
    EXPECT_EQ(plain.networks.size(), 3u);
    const auto harsh = StandInAdNetworkSettings::Load("Settings/StandInAdNetworkHarsh");
    EXPECT_EQ(harsh.interstitialFillRate, 0.5);
    EXPECT_EQ(harsh.displayFailureRate, 0.1);
    EXPECT_TRUE(harsh.randomCallbackThreads);
    EXPECT_TRUE(plain.answersWithinFrame) << "the whole-game run repeats frame for frame with its seed";
    EXPECT_FALSE(harsh.answersWithinFrame) << "the harsh network's callbacks come whenever their threads run";
    EXPECT_TRUE(harsh.termsPromptEnabled) << "the soak's first start meets the prompt a player meets";
    EXPECT_GT(harsh.callbackThreads, 1);
    const auto missing = StandInAdNetworkSettings::Load("Settings/NoSuchNetwork");
    EXPECT_EQ(missing.seed, StandInAdNetworkSettings{}.seed);
}

class StandInHeaderBidding : public adtest::AdNetworkFixture {};

TEST_F(StandInHeaderBidding, AnswersABidOrOneErrorAfterItsLatency) {
    struct Case {
        const char* name;
        std::string appId;
        bool online;
        double failure;
        std::string answer;
    };
    for (const Case& c : {Case{"bid", "app", true, 0.0, "bid"}, Case{"no bid", "app", true, 1.0, "error:204"},
                          Case{"offline", "app", false, 0.0, "error:-1009"},
                          Case{"not started", "", true, 0.0, "error:-1"}}) {
        SCOPED_TRACE(c.name);
        ads.reset();
        rec.Clear();
        auto settings = Calm();
        settings.bidLatency = {0.5, 0.5};
        settings.bidFailureRate = c.failure;
        Make(settings);
        services.reachability().SetReachable(c.online);
        ads->headerBidding().Initialize(c.appId);
        ads->headerBidding().LoadBid(
            BidRequest{BidRequest::Kind::Video, "slot-rv", 320, 480, true},
            [this](const std::string& bid) { rec.Add(bid.rfind("bid:slot-rv:320x480", 0) == 0 ? "bid" : bid); },
            [this](const Vellum::Ads::Sdk::ErrorInfo& e) { rec.Add("error:" + std::to_string(e.code)); });
        Advance(0.4);
        EXPECT_TRUE(rec.Events().empty());
        Advance(0.2);
        EXPECT_EQ(rec.Events(), std::vector<std::string>{c.answer});
        EXPECT_FALSE(rec.AnyOnMainThread());
    }
}

}  // namespace
