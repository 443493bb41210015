// The pre-ad dialog over a scripted adapter: its countdown and close button on real time, one
// outcome per request whatever comes first, and its animation on unscaled time.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "vellum/ads/AdManagerFixture.h"
#include "vellum/ads/ui/PreAdsDialog.h"
#include "vellum/ads/ui/PreAdsDialogAnimation.h"

namespace {

using Vellum::Ads::PreAdsDialog;
using Vellum::Ads::PreAdsDialogAnimation;

// Every callback of one request, in order, as text.
struct Outcomes {
    std::vector<std::string> seen;
    PreAdsDialog::Callback Success() {
        return [this] { seen.push_back("success"); };
    }
    PreAdsDialog::FailureCallback Failure() {
        return [this](PreAdsDialog::Error e) { seen.push_back("failure " + Vellum::Ads::ToString(e)); };
    }
    PreAdsDialog::Callback Start() {
        return [this] { seen.push_back("start"); };
    }
};

// An adapter that asks for the notice before app-open ads, as the mediation adapters do.
class AnnouncingAdapter : public vellum_test::ScriptedAdapter {
public:
    bool ShouldShowPreAdsDialogForAppOpenAds() const override { return true; }
};

class PreAdsDialogTest : public vellum_test::AdManagerFixture {
protected:
    PreAdsDialog& Dialog() { return *Manager().GetPreAdsDialog(); }
    bool CloseButtonShown() { return Dialog().closeButton->gameObject()->activeInHierarchy(); }
    /// The real time of the first request of that name, or -1.
    float TimeOf(const std::string& what) {
        for (const auto& r : adapter->Requests())
            if (r.what == what) return r.realtime;
        return -1.0f;
    }
    void TapClose() {
        if (!engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        world.Tap(Dialog().closeButton->GetComponent<engine::RectTransform>()->ScreenRect().center());
    }
};

TEST_F(PreAdsDialogTest, CountsDownThenAsksForTheAdOffersCloseLateAndHidesWhenTheAdEnds) {
    Ready();
    Outcomes outcomes;
    const float asked = engine::Time::realtimeSinceStartup();
    Manager().ShowInterstitialWithDialog(outcomes.Success(), outcomes.Failure(), outcomes.Start());
    EXPECT_EQ(outcomes.seen, (std::vector<std::string>{"start"}));  // at once, before the ad
    EXPECT_TRUE(Dialog().IsShown());
    EXPECT_FALSE(CloseButtonShown());

    Wait(0.9);
    EXPECT_EQ(adapter->CountOf("ShowInterstitial"), 0) << "asked before the countdown ended";
    Wait(0.2);
    ASSERT_EQ(adapter->CountOf("ShowInterstitial"), 1);
    EXPECT_NEAR(TimeOf("ShowInterstitial") - asked, Dialog().Delay(), 0.11f);

    Wait(1.3);  // the ad is slow to appear: the close button waits 1.5 delays
    EXPECT_FALSE(CloseButtonShown());
    Wait(0.3);
    EXPECT_TRUE(CloseButtonShown());
    EXPECT_TRUE(Dialog().IsShown()) << "the notice stays behind the ad";

    adapter->EmitInterstitialHiddenEvent("iv-unit");
    Frame();
    EXPECT_EQ(outcomes.seen, (std::vector<std::string>{"start", "success"}));
    EXPECT_FALSE(Dialog().IsShown());
    EXPECT_FALSE(Dialog().gameObject()->activeSelf());
}

TEST_F(PreAdsDialogTest, ASecondRequestWhileTheNoticeIsUpFailsAtOnceAndLeavesTheFirstAlone) {
    Ready();
    Outcomes first, second;
    Manager().ShowInterstitialWithDialog(first.Success(), first.Failure());
    Manager().ShowInterstitialWithDialog(second.Success(), second.Failure(), second.Start());
    EXPECT_EQ(second.seen, (std::vector<std::string>{"failure FailedToPlay"}));
    Wait(1.1);
    EXPECT_EQ(adapter->CountOf("ShowInterstitial"), 1);
    adapter->EmitInterstitialHiddenEvent("iv-unit");
    Frame();
    EXPECT_EQ(first.seen, (std::vector<std::string>{"success"}));
    EXPECT_EQ(second.seen.size(), 1u);
}

// Whatever the ad does after the player gave up, the request has had its one outcome.
TEST_F(PreAdsDialogTest, TheCloseButtonEndsTheRequestOnceWhateverTheAdDoesLater) {
    struct Case {
        const char* name;
        void (*later)(vellum_test::ScriptedAdapter&);
    };
    const Case cases[] = {
        {"fails to play", [](vellum_test::ScriptedAdapter& a) { a.EmitInterstitialFailedToPlayEvent("iv-unit", "x"); }},
        {"shows and closes", [](vellum_test::ScriptedAdapter& a) { a.EmitInterstitialHiddenEvent("iv-unit"); }},
    };
    Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adapter->EmitInterstitialLoadedEvent("iv-unit");
        Outcomes outcomes;
        Manager().ShowInterstitialWithDialog(outcomes.Success(), outcomes.Failure());
        Wait(2.7);  // past the countdown and the close button's wait
        ASSERT_TRUE(CloseButtonShown());
        TapClose();
        EXPECT_EQ(outcomes.seen, (std::vector<std::string>{"failure FailedToPlay"}));
        EXPECT_FALSE(Dialog().IsShown());

        c.later(*adapter);
        Wait(0.3);
        EXPECT_EQ(outcomes.seen, (std::vector<std::string>{"failure FailedToPlay"}));
        EXPECT_FALSE(Dialog().IsShown());
        Wait(15);  // the next interstitial is queued and the pacing condition's 10 s pass
    }
}

// A notice closed by the player lets a new one come up; the first ad's late failure must not take
// the new notice down or answer the new request.
TEST_F(PreAdsDialogTest, AnOldAdsLateFailureLeavesALaterRequestAlone) {
    Ready();
    Outcomes first, second;
    Manager().ShowInterstitialWithDialog(first.Success(), first.Failure());
    Wait(2.7);
    TapClose();
    Dialog().ShowInterstitialWithKey("later", second.Success(), second.Failure());
    ASSERT_TRUE(Dialog().IsShown());
    adapter->EmitInterstitialFailedToPlayEvent("iv-unit", "late");
    Frame();
    EXPECT_TRUE(Dialog().IsShown());
    EXPECT_TRUE(second.seen.empty());
    EXPECT_EQ(first.seen, (std::vector<std::string>{"failure FailedToPlay"}));
}

TEST_F(PreAdsDialogTest, AnAdThatCannotShowFailsAtOnceWithoutTheNotice) {
    Ready();
    adapter->EmitInterstitialFailedEvent("iv-unit", "no fill");  // nothing loaded any more
    Outcomes outcomes;
    Manager().ShowInterstitialWithDialog(outcomes.Success(), outcomes.Failure(), outcomes.Start());
    EXPECT_EQ(outcomes.seen, (std::vector<std::string>{"failure NotLoadedYet"}));
    EXPECT_FALSE(Dialog().IsShown());
}

TEST_F(PreAdsDialogTest, WithoutADialogOrADelayTheAdComesAtOnce) {
    Ready();
    Dialog().delay = 0.0f;
    Outcomes outcomes;
    Manager().ShowInterstitialWithDialog(outcomes.Success(), outcomes.Failure(), outcomes.Start());
    EXPECT_EQ(adapter->CountOf("ShowInterstitial"), 1);
    EXPECT_FALSE(Dialog().IsShown());
}

// Through the resume path's request: the notice comes only when the adapter asks for it, and
// the start and end events frame the ad either way.
class PreAdsDialogAppOpenTest : public PreAdsDialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PreAdsDialogAppOpenTest, TheNoticeComesOnlyWhenTheAdapterAsksForIt) {
    const bool asks = GetParam();
    if (asks) adapter = std::make_shared<AnnouncingAdapter>();
    AdManager& m = Manager();
    m.usesAppOpenAds = true;
    m.SetShowsAppOpenAds(true);
    Ready();
    int started = 0, ended = 0;
    m.OnAppOpenStarted.Add([&] { ++started; });
    m.OnAppOpenEnded.Add([&] { ++ended; });
    Outcomes outcomes;
    m.ShowAppOpenAdWithDialog(AdManager::DefaultAppOpenAdKey, outcomes.Success(), outcomes.Failure(),
                              outcomes.Start());
    EXPECT_EQ(Dialog().IsShown(), asks);
    EXPECT_EQ(adapter->CountOf("ShowAppOpenAd"), asks ? 0 : 1);
    Wait(1.1);
    EXPECT_EQ(adapter->CountOf("ShowAppOpenAd"), 1);
    adapter->EmitAppOpenAdHiddenEvent("ao-unit");
    Frame();
    EXPECT_EQ(outcomes.seen, (std::vector<std::string>{"start", "success"}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Dialog().IsShown());
}

INSTANTIATE_TEST_SUITE_P(Adapters, PreAdsDialogAppOpenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("AsksForTheNotice") : std::string("DoesNotAsk");
                         });

// The dialog's template: its icon drops from 256 above, rocks and comes to rest, and the gauge
// fills in two phases, both with the game paused.
TEST_F(PreAdsDialogTest, TheAnimationRunsOnUnscaledTimeAndEndsAtRest) {
    PreAdsDialog& dialog = Dialog();
    PreAdsDialogAnimation* animation = dialog.Animation();
    ASSERT_NE(animation, nullptr);
    engine::RectTransform& icon = *animation->icon;
    const engine::Vector2 rest = icon.anchoredPosition();
    engine::Time::SetTimeScale(0.0f);

    animation->OnShown(Vellum::Ads::AdType::Interstitial, 1.0f);
    std::vector<float> ratios;
    float highest = rest.y, lowestAfterDrop = 1e9f;
    for (int frame = 0; frame < 70; ++frame) {
        world.Step(1, 1.0 / 60.0);
        ratios.push_back(animation->gauge->GetRatio());
        highest = std::max(highest, icon.anchoredPosition().y);
        if (frame > 20) lowestAfterDrop = std::min(lowestAfterDrop, icon.anchoredPosition().y);
    }
    engine::Time::SetTimeScale(1.0f);
    EXPECT_GT(highest, rest.y + 200.0f) << "the icon starts high above its rest";
    EXPECT_GE(lowestAfterDrop, rest.y - 0.5f) << "it never sinks below its rest";
    EXPECT_NEAR(icon.anchoredPosition().x, rest.x, 0.01f);
    EXPECT_NEAR(icon.anchoredPosition().y, rest.y, 0.01f);
    const float z = icon.transform().localEulerAngles().z;
    EXPECT_NEAR(std::min(z, 360.0f - z), 0.0f, 0.01f) << "it comes to rest upright";
    EXPECT_TRUE(std::is_sorted(ratios.begin(), ratios.end())) << "the gauge never goes back";
    EXPECT_NEAR(ratios[14], 0.75f, 0.05f) << "three quarters full a quarter of the way in";
    EXPECT_EQ(ratios.back(), 1.0f);
}

}  // namespace
