/*
 * Runs the ad manager in a development build, where it uses the dummy adapter, and follows
 * app-open, rewarded and interstitial ads from request to close. Start brings the manager up and
 * empties the analytics record, then a test requests an ad and steps frames by hand, because some
 * events come at once and others frames later. Listeners on the adapter write into one list, so
 * the order of events is checked as well as their content. The debug flag is global, so the
 * fixture sets it before a test touches the manager and clears it afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "vellum/ads/AdManagerFixture.h"
#include "vellum/ads/mediation/DummyAdMediation.h"
#include "vellum/ads/ui/DummyAds.h"

namespace {

using Vellum::Ads::AdRevenue;
using Vellum::Ads::AdReward;
using Vellum::Ads::DummyAdMediation;
using Vellum::Ads::DummyAds;

// A development build: the manager takes the dummy adapter and its on-screen panel.
class DummyAdsTest : public vellum_test::AdManagerFixture {
protected:
    DummyAdsTest() { engine::Application::SetDebugBuild(true); }
    ~DummyAdsTest() override { engine::Application::SetDebugBuild(false); }

    // The cast is unchecked. It holds because the constructor switched the debug build on before
    // the manager chose its adapter.
    DummyAdMediation& Dummy() { return *static_cast<DummyAdMediation*>(Manager().Mediation()); }
    /// Presses the panel's close button where it is on screen, as a player would.
    void TapClose() {
        // Every scene of the game has its event system; the panel itself brings none.
        if (!engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The tap goes to a point on the screen and not to the button's handler, so a panel that
        // is hidden or laid out wrongly makes the test fail.
        const auto centre = Dummy().Panel()->CloseButton()->GetComponent<engine::RectTransform>()->ScreenRect().center();
        world.Tap(centre);
    }
    void Start() {
        AdManager& m = Manager();
        m.usesAppOpenAds = true;
        m.SetShowsAppOpenAds(true);
        m.InitAdMediation({});
        m.InitAdUnits();
        Wait(25);
        // Emptied last, so that the event counts in the tests cover just the ads they show
        // themselves.
        analytics.ClearRecordedEvents();
    }
};

TEST_F(DummyAdsTest, AppOpenShowsThePanelPaysAFrameLaterAndTheCloseButtonEndsIt) {
    Start();
    std::vector<std::string> seen;
    Dummy().OnAppOpenAdShown.Add([&](const std::string& u) { seen.push_back("shown " + u); });
    Dummy().OnAppOpenAdRevenuePaid.Add([&](const std::string& u, const AdRevenue& r) {
        // std::to_string writes six decimals, so 0.02 becomes "0.020000" and the first four
        // characters are kept.
        seen.push_back("paid " + u + " " + std::to_string(r.Revenue()).substr(0, 4) + " " + r.AdUnitId() + " " +
                       r.AdFormat());
    });
    Dummy().OnAppOpenAdHidden.Add([&](const std::string& u) { seen.push_back("hidden " + u); });

    int ended = 0;
    Manager().ShowAppOpenAd([&] { ++ended; }, {});
    // Checked before any frame has run: the shown event is raised inside the request itself, while
    // the payment needs the next frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"shown N/A"}));
    EXPECT_TRUE(Dummy().Panel()->IsShown());
    EXPECT_EQ(Dummy().Panel()->Label(), "Dummy AppOpen Ad");
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"shown N/A", "paid N/A 0.02 N/A AppOpen"}));
    TapClose();
    Frame();
    EXPECT_EQ(seen.back(), "hidden N/A");
    EXPECT_FALSE(Dummy().Panel()->IsShown());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Manager().GetTotalImpressionsOfAppOpenAds(), 1);
}

TEST_F(DummyAdsTest, RewardedCloseGrantsTheDummyRewardBeforeTheCloseFiveFramesLater) {
    Start();
    std::vector<std::string> seen;
    int frameOfClick = 0;
    Dummy().OnRewardedAdReceivedReward.Add([&](const std::string&, const AdReward& r) {
        // The delay is counted in frames, not seconds, so the length of the steps below does not
        // change the expected 5.
        seen.push_back(r.Label + " x" + std::to_string(static_cast<int>(r.Amount)) + " after " +
                       std::to_string(engine::Time::frameCount() - frameOfClick));
    });
    Dummy().OnRewardedAdHidden.Add([&](const std::string&) { seen.push_back("hidden"); });
    std::string granted;
    Manager().ShowRewardBasedVideo([&](const AdReward& r) { granted = r.Label; }, {});
    EXPECT_EQ(Dummy().Panel()->Label(), "Dummy Rewarded Ad");
    frameOfClick = engine::Time::frameCount();
    // Closes the ad through the manager instead of a tap. The eight frames that follow leave room
    // for the five-frame delay and for the close after it.
    Manager().HideRewardBasedVideo();
    for (int i = 0; i < 8; ++i) world.Step(1, 0.1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "Dummy x1 after 5");
    EXPECT_EQ(seen[1], "hidden");
    EXPECT_EQ(granted, "Dummy");
    EXPECT_EQ(analytics.CountOf("ad_reward_end"), 1);
}

TEST_F(DummyAdsTest, InterstitialPanelSurvivesASceneLoad) {
    Start();
    Manager().ShowInterstitial({}, {});
    engine::SceneManager::LoadScene("Other");
    Frame();
    // The checks come after the load has had two frames to replace the old scene's objects, so a
    // panel belonging to that scene would be gone by now.
    Frame();
    ASSERT_NE(Dummy().Panel(), nullptr);
    EXPECT_TRUE(Dummy().Panel()->IsShown());
    // The helper looks for an event system again at this point, so the tap also works if the load
    // removed the earlier one.
    TapClose();
    Frame();
    EXPECT_FALSE(Dummy().Panel()->IsShown());
    EXPECT_EQ(analytics.CountOf("ad_interstitial_end"), 1);
    EXPECT_EQ(Manager().GetTotalImpressionsOfInterstitials(), 1);
}

}  // namespace
