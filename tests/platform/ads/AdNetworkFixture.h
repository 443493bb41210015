#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platform/FakeServices.h"
#include "platform/ads/StandInAds.h"

namespace adtest {

/// What the services called back, in arrival order, and whether any of it came on the main thread.
class Recorder {
public:
    void Add(std::string event) {
        std::lock_guard lock(mutex);
        if (std::this_thread::get_id() == main) onMain = true;
        events.push_back(std::move(event));
    }
    // Returns a copy, so the caller can go through it without the lock while callbacks still add
    // events.
    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex);
        return events;
    }
    // The prefix has to match at the start of an event. A closing colon narrows it: "Reward:"
    // counts rewards, while "Reward" would also count RewardedLoaded and its like.
    int Count(const std::string& prefix) const {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
    // Leaves onMain as it is, so a callback on the main thread still shows in a check made after
    // clearing.
    void Clear() {
        std::lock_guard lock(mutex);
        events.clear();
    }
    bool AnyOnMainThread() const {
        std::lock_guard lock(mutex);
        return onMain;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> events;
    bool onMain = false;
    // Taken when the recorder is built, which therefore has to happen on the main thread.
    const std::thread::id main = std::this_thread::get_id();
};

/// A test world with the scripted platform fakes and the stand-in ad services over settings the
/// test chooses; time moves only when the test steps the world.
class AdNetworkFixture : public ::testing::Test {
protected:
    /// Every draw decided: all loads fill, nothing fails, each answer 1 s after its request.
    static platform::ads::StandInAdNetworkSettings Calm() {
        platform::ads::StandInAdNetworkSettings s;
        s.initLatency = s.loadLatency = s.bidLatency = {1.0, 1.0};
        s.bannerFillRate = s.interstitialFillRate = s.rewardedFillRate = s.appOpenFillRate = 1.0;
        s.bidFailureRate = s.displayFailureRate = 0.0;
        // With a single network there is nothing to choose between, so a test can name it in an
        // expected revenue event.
        s.networks = {{"Test Network", 1.0, 0.001, 0.02, 0.03, 1.234567}};
        s.interstitialCloseDelay = 5;
        s.rewardedDuration = 15;
        s.appOpenCloseDelay = 3;
        // The terms prompt waits for a press: only the tests of the start's consent flow want it.
        s.termsPromptEnabled = false;
        return s;
    }

    // The assignment builds the new services before it destroys the old ones. A test that calls
    // this again resets ads first, so that the two do not overlap.
    void Make(platform::ads::StandInAdNetworkSettings settings, bool withConsentFlow = true) {
        platform::ads::StandInMediationSdk::ConsentFlow flow;
        if (withConsentFlow)
            flow = [this](bool existingUser, std::function<void()> done) {
                rec.Add(existingUser ? "ConsentFlow:existing" : "ConsentFlow:new");
                done();
            };
        ads = std::make_unique<platform::ads::StandInAds>(std::move(settings), std::move(flow));
        ads->mediation().SetCallbacks(Recording());
    }

    /// Steps the world by `seconds` in frames of 1/10 s, then waits for the callbacks handed over.
    void Advance(double seconds) {
        // Rounds to the nearest frame: 3.1 s gives 31.5, cut to 31. Below 0.05 s no frame is
        // stepped, but the wait still happens.
        const int frames = static_cast<int>(seconds * 10.0 + 0.5);
        world.Step(frames, 0.1);
        ads->network().WaitForCallbacks();
    }

    /// Presses and releases a button like a player.
    void Press(engine::Button* button) {
        // A null button ends only this helper, not the test that called it.
        ASSERT_NE(button, nullptr);
        const engine::Rect r = button->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
        // Taps the middle: x 100 and width 40 give 120. It does not wait for callbacks, so the
        // caller has to before reading events.
        world.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }

    Vellum::Ads::Sdk::MediationCallbacks Recording() {
        using Vellum::Ads::Sdk::AdInfo;
        using Vellum::Ads::Sdk::ErrorInfo;
        Vellum::Ads::Sdk::MediationCallbacks cb;
        // The returned lambdas hold this and name by value, so they outlive the helper. Only the
        // pointer of name is kept, which is why callers pass string literals. An event reads like
        // "InterLoaded:i".
        auto info = [this](const char* name) {
            return [this, name](const std::string& unit, const AdInfo&) { rec.Add(std::string(name) + ":" + unit); };
        };
        auto revenue = [this](const char* name) {
            return [this, name](const std::string& unit, const AdInfo& i) {
                rec.Add(std::string(name) + ":" + unit + ":" + std::to_string(i.revenue) + ":" + i.networkName);
            };
        };
        auto error = [this](const char* name) {
            return [this, name](const std::string& unit, const ErrorInfo& e) {
                rec.Add(std::string(name) + ":" + unit + ":" + std::to_string(e.code));
            };
        };
        // Writes the same text as error, but the display failure callbacks take an AdInfo as well.
        auto displayError = [this](const char* name) {
            return [this, name](const std::string& unit, const ErrorInfo& e, const AdInfo&) {
                rec.Add(std::string(name) + ":" + unit + ":" + std::to_string(e.code));
            };
        };
        cb.onSdkInitialized = [this](const Vellum::Ads::Sdk::SdkConfiguration& c) {
            rec.Add("Initialized:" + c.countryCode + ":" +
                    std::to_string(static_cast<int>(c.consentFlowUserGeography)));
        };
        cb.onBannerLoaded = info("BannerLoaded");
        cb.onBannerClicked = info("BannerClicked");
        cb.onBannerRevenuePaid = revenue("BannerRevenue");
        cb.onBannerLoadFailed = error("BannerFailed");
        cb.onInterstitialLoaded = info("InterLoaded");
        cb.onInterstitialDisplayed = info("InterDisplayed");
        cb.onInterstitialClicked = info("InterClicked");
        cb.onInterstitialHidden = info("InterHidden");
        cb.onInterstitialRevenuePaid = revenue("InterRevenue");
        cb.onInterstitialLoadFailed = error("InterFailed");
        cb.onInterstitialDisplayFailed = displayError("InterDisplayFailed");
        cb.onRewardedLoaded = info("RewardedLoaded");
        cb.onRewardedDisplayed = info("RewardedDisplayed");
        cb.onRewardedHidden = info("RewardedHidden");
        cb.onRewardedRevenuePaid = revenue("RewardedRevenue");
        cb.onRewardedReceivedReward = [this](const std::string& unit, const Vellum::Ads::Sdk::RewardInfo& r,
                                             const AdInfo&) {
            rec.Add("Reward:" + unit + ":" + r.label + ":" + std::to_string(r.amount));
        };
        cb.onRewardedLoadFailed = error("RewardedFailed");
        cb.onRewardedDisplayFailed = displayError("RewardedDisplayFailed");
        return cb;
    }

    engine::testing::World world;
    platform::FakeServices services;
    // Declared before ads and so destroyed after it, because the services' callbacks write here.
    Recorder rec;
    std::unique_ptr<platform::ads::StandInAds> ads;  // last: goes before the fakes it asks
};

}  // namespace adtest
