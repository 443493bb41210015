#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "platform/net/FakeNetworkReachability.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/ScriptedAdapter.h"
#include "vellum/analytics/RecordingAdapter.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/NetworkReachability.h"
#include "vellum/common/Ternary.h"
#include "vellum/common/WallClock.h"

namespace vellum_test {

/// A fresh install with the ad manager over a scripted adapter: one clock drives the frames, the
/// real-time delays and the wall clock, the network is up, consent is given, and analytics is
/// recorded. Ready() brings the manager to "ad units initialised" with every full-screen ad loaded.
class AdManagerFixture : public testing::Test {
public:
    using AdManager = Vellum::Ads::AdManager;
    using Error = AdManager::Error;

protected:

    AdManagerFixture() {
        Vellum::DateTime::SetClock(&wall);
        Vellum::NetworkReachability::Install(network);
        network->SetReachable(true);
        AdManager::SetConsentQuery([this] { return consent; });
        AdManager::SetAdapterFactory([this](const AdManager::AdIds&) { return adapter; });
    }
    ~AdManagerFixture() override {
        Vellum::NetworkReachability::Install(nullptr);
        Vellum::DateTime::SetClock(nullptr);
    }

    AdManager& Manager() { return AdManager::Instance(); }

    /// Advances frames, real time and the wall clock together by `seconds`, in 0.1 s frames.
    void Wait(double seconds) {
        const int frames = static_cast<int>(seconds * 10 + 0.5);
        for (int i = 0; i < frames; ++i) {
            wall.AdvanceTicks(Vellum::TimeSpan::TicksPerSecond / 10);
            world.Step(1, 0.1);
        }
    }
    /// One frame: the main thread's hand-overs run.
    void Frame() { Wait(0.1); }

    /// The adapter started, the ad units set up, and after the queue served them, every
    /// full-screen type in use loaded.
    void Ready() {
        AdManager& m = Manager();
        m.adIds = {AdManager::AdIds{}};
        m.InitAdMediation({});
        adapter->Start();
        m.InitAdUnits();
        Wait(25);
        if (m.usesInterstitial) adapter->EmitInterstitialLoadedEvent("iv-unit");
        if (m.usesRewardBasedVideo) adapter->EmitRewardedAdLoadedEvent("rv-unit");
        if (m.usesAppOpenAds) adapter->EmitAppOpenAdLoadedEvent("ao-unit");
        analytics.ClearRecordedEvents();
    }

    static Vellum::Ads::AdRevenue Revenue(double amount, Vellum::Ads::AdType type) {
        return Vellum::Ads::AdRevenue(amount, "USD", "Net", type, "unit", "placement", "exact");
    }

    engine::testing::World world;
    Vellum::ManualWallClock wall{638000000000000000, 0};  // some day in 2022, UTC
    std::shared_ptr<platform::net::FakeNetworkReachability> network =
        std::make_shared<platform::net::FakeNetworkReachability>();
    Vellum::Ternary consent = Vellum::Ternary::True;
    std::shared_ptr<ScriptedAdapter> adapter = std::make_shared<ScriptedAdapter>();
    std::shared_ptr<RecordingAdapter> recorder = RecordingAdapter::AddToManager();
    RecordingAdapter& analytics = *recorder;
};

}  // namespace vellum_test
