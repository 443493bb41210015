/*
 * Checks the level screen's effects in a headless world: camera zoom, the choreography after a
 * clear, the star row with its vibrations, and the skip controls that slide in when a rewarded ad
 * is loaded. A test wires the objects and callbacks it needs into the shared UIEffects, calls
 * Begin so that Start sees them, then triggers an effect and steps time in eighths of a second,
 * comparing positions, scales and alphas at chosen moments. The skip tests share a fixture that
 * also supplies a sleeping level object, whose finished flag decides which control may appear.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"
#include "game/effects/EffectsFixture.h"
#include "game/effects/UIEffects.h"
#include "game/level/Game.h"
#include "platform/vibration/FakeVibratorService.h"
#include "vellum/vibration/VibrationEffect.h"

namespace {

// Compares each axis on its own within 1e-4, which absorbs float rounding in the interpolated
// values.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using ZoomTest = EffectsFixture;

TEST_F(ZoomTest, StopsAtTheLimitsWithTheBrushFollowing) {
    // Starts at a value no case expects, so a callback that never runs shows up in the first case.
    float brush = -1.0f;
    effects_->setBrushScale = [&](float s) { brush = s; };
    Begin();
    // The fixture's camera stands at 60.7 degrees, and the upper limit drops the fraction.
    ASSERT_EQ(effects_->MaxFOV, 60.0f);  // truncated
    ASSERT_EQ(effects_->MinFOV, 15.0f);
    struct Case {
        float d;
        float fov;
        float brush;
    };
    // The cases run in order on one camera, each starting from the view the last one left: 60 -
    // 22.5 = 37.5, then 37.5 - 100 stops at 15. The step of -1 at the lower limit must change
    // nothing.
    const std::vector<Case> cases = {
        {10.0f, 60.0f, UIEffects::MaxBrushScale},   {-22.5f, 37.5f, 0.035f},
        {-100.0f, 15.0f, UIEffects::MinBrushScale}, {-1.0f, 15.0f, UIEffects::MinBrushScale},
        {1000.0f, 60.0f, UIEffects::MaxBrushScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        effects_->Zoom(c.d, false);
        EXPECT_FLOAT_EQ(camera_->fieldOfView, c.fov);
        EXPECT_FLOAT_EQ(effects_->currentFOV, c.fov);
        EXPECT_NEAR(brush, c.brush, 1e-6f);
    }
}

TEST_F(ZoomTest, ButtonsStepAQuarterOfTheRangeAnimated) {
    Begin();
    // One press is (60 - 15) / 4 = 11.25 degrees, so four presses already reach the lower limit.
    // Six in the same frame ask for 67.5 degrees and must still end at 15.
    for (int i = 0; i < 6; ++i) effects_->ZoomIn();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 15.0f);
    effects_->ZoomOut();
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 15.0f);  // the animation starts where the view is
    Seconds(0.25);
    // One step out from the limit: 15 + 11.25 = 26.25, reached within a quarter of a second.
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 26.25f);
}

using ChoreographyTest = EffectsFixture;

TEST_F(ChoreographyTest, CanvasPictureEaselAndCameraAtZeroHalfAndOneSecond) {
    auto make = [](const char* name, engine::Vector3 pos, engine::Vector3 scale) {
        auto* g = engine::GameObject::Create(name);
        g->transform().SetPosition(pos);
        g->transform().SetLocalScale(scale);
        return g;
    };
    auto* canvas = make("InkCanvas", {0, 0, 1}, {1, 1, 1});
    auto* background = make("InkCanvasBackground", {0, -0.1f, 1.2f}, {1.1f, 1.1f, 1.1f});
    auto* answer = make("Answer", {0, 0.5f, 4}, {1, 1, 1});
    auto* answerRenderer = answer->AddComponent<engine::SpriteRenderer>();
    auto* easel = make("Easel", {0, 1, 0}, {1, 1, 1})->AddComponent<engine::SpriteRenderer>();
    effects_->inkCanvas = canvas;
    effects_->inkCanvasBackground = background;
    effects_->answer = answer;
    effects_->easel = easel;
    effects_->white512 = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4});
    Begin();
    // Zooms in from 60 to 30 first, so that the camera's return to the full view after the clear
    // can be seen in the samples.
    effects_->Zoom(-30.0f, false);

    effects_->GameClear();
    // The picture's sprite is swapped inside the call itself, before any frame runs.
    EXPECT_EQ(answerRenderer->sprite, effects_->white512);

    struct Sample {
        double at;
        engine::Vector3 canvasPos, canvasScale, backgroundPos, answerPos, answerScale;
        float easelAlpha, fov;
    };
    // The canvas's final scale. The background begins 1.1 times as large and has to keep that
    // ratio, so it ends at 7/11 * 1.1 = 0.7.
    const float k = 7.0f / 11.0f;
    const std::vector<Sample> samples = {
        {0.0, {0, 0, 1}, {1, 1, 1}, {0, -0.1f, 1.2f}, {0, 0.5f, 4}, {1, 1, 1}, 1.0f, 30.0f},
        // Half way on the sine in-out curve is half way; the 0.5 s moves have ended.
        {0.5,
         {1.25f, 0, 1},
         {(1 + k) / 2, (1 + k) / 2, (1 + k) / 2},
         {1.25f, -0.1f, 1.2f},
         {-1.25f, 0.5f, 2.6f},
         {1.35f, 1.35f, 1.35f},
         0.0f,
         60.0f},
        {1.0, {2.5f, 0, 1}, {k, k, k}, {2.5f, -0.1f, 1.2f}, {-2.5f, 0.5f, 1.2f}, {1.7f, 1.7f, 1.7f}, 0.0f, 60.0f},
    };
    // Sample times count from the clear and must increase, since only the difference from the last
    // one is stepped. The first difference is zero, which runs no frame and so checks that nothing
    // jumps when the effect begins.
    double now = 0.0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        Seconds(s.at - now);
        now = s.at;
        ExpectNear(canvas->transform().position(), s.canvasPos);
        ExpectNear(canvas->transform().localScale(), s.canvasScale);
        ExpectNear(background->transform().position(), s.backgroundPos);
        ExpectNear(background->transform().localScale(), s.canvasScale * 1.1f);
        ExpectNear(answer->transform().position(), s.answerPos);
        ExpectNear(answer->transform().localScale(), s.answerScale);
        EXPECT_FLOAT_EQ(easel->color.a, s.easelAlpha);
        EXPECT_NEAR(camera_->fieldOfView, s.fov, 1e-4f);
    }
}

TEST_F(ChoreographyTest, WithTwoStarsTheThirdOnlyFadesIn) {
    std::vector<engine::Ref<engine::UIImage>> stars;
    std::vector<engine::UIImage*> raw;
    for (int i = 0; i < 3; ++i) {
        auto* star = engine::GameObject::Create("Star")->AddComponent<engine::UIImage>();
        star->gameObject()->SetActive(false);
        star->SetColor({1, 1, 1, 0});
        raw.push_back(star);
        stars.emplace_back(star);
    }
    Begin();
    effects_->StarEffect(stars, 2);

    // Peaks are taken every frame because the growth is gone again by the end. A star counts only
    // while active, so a peak of exactly 1 for the third also proves that it appeared and never
    // grew.
    float maxScale[3] = {0, 0, 0};
    for (int frame = 0; frame < 20; ++frame) {
        world_.Step(1, kEffectsDt);
        for (int i = 0; i < 3; ++i)
            if (raw[i]->gameObject()->activeSelf())
                maxScale[i] = std::max(maxScale[i], raw[i]->transform().localScale().x);
    }
    // One medium impact per earned star: a 30 ms one-shot at amplitude 45, as media.
    using namespace Vellum::Vibration;
    const auto medium = platform::vibration::FakeVibratorService::Call::Effect(
        VibrationEffect::CreateOneShot(30, 45), VibrationAttributes{VibrationAttributes::UsageMedia});
    // Comparing the whole call list also fails if the unearned third star vibrates.
    EXPECT_EQ(vibrator_->calls(), std::vector(2, medium));
    EXPECT_GT(maxScale[0], 1.5f);
    EXPECT_GT(maxScale[1], 1.5f);
    EXPECT_EQ(maxScale[2], 1.0f);
    for (auto* star : raw) {
        EXPECT_TRUE(star->gameObject()->activeSelf());
        EXPECT_EQ(star->color().a, 1.0f);
        EXPECT_EQ(star->transform().localScale(), engine::Vector3(1, 1, 1));
    }
}

class SkipButtonTest : public EffectsFixture {
protected:
    // Builds the controls, hands them to the effects and runs the first frame last, so Start finds
    // every reference in place. Positions given here are the ones the slides must end at. Without
    // withFailedSkip the fail screen's two buttons stay null, so only tests that pass true may use
    // them.
    void Wire(bool adLoaded, bool withFailedSkip = false) {
        auto* canvas = engine::CreateCanvas("Canvas");
        auto* rt = engine::CreateUIObject("Skip", canvas->GetComponent<engine::RectTransform>());
        rt->SetSizeDelta({240, 120});
        rt->transform().SetLocalPosition({10, 20, 0});
        skip_ = rt->gameObject()->AddComponent<engine::Button>();
        effects_->skipButton = skip_;
        if (withFailedSkip) {
            auto* failed = engine::CreateUIObject("FailedSkip", canvas->GetComponent<engine::RectTransform>());
            failed->SetSizeDelta({240, 120});
            failed->transform().SetLocalPosition({170, -30, 0});
            failedSkip_ = failed->gameObject()->AddComponent<engine::Button>();
            effects_->failedSkipButton = failedSkip_;
            // Built where it stands beside the skip control.
            auto* retry = engine::CreateUIObject("FailedRetry", canvas->GetComponent<engine::RectTransform>());
            retry->SetSizeDelta({240, 120});
            retry->transform().SetLocalPosition({-170, -30, 0});
            failedRetry_ = retry->gameObject()->AddComponent<engine::Button>();
            effects_->failedRetryButton = failedRetry_;
        }
        adLoaded_ = adLoaded;
        // Reads the member on each call, so the answer follows adLoaded_ instead of a value copied
        // here.
        effects_->isRewardedAdLoaded = [this] { return adLoaded_; };
        // The scene's level flow, which the effects find on their own; asleep (its object never
        // activated), as only its finished flag matters here.
        engine::GameObject* flow = engine::GameObject::Create("Game");
        flow->SetActive(false);
        level_ = flow->AddComponent<Game>();
        Begin();
    }
    engine::Button* skip_ = nullptr;
    engine::Button* failedSkip_ = nullptr;
    engine::Button* failedRetry_ = nullptr;
    bool adLoaded_ = false;
    Game* level_ = nullptr;
};

struct DelayedSkipCase {
    const char* name;
    bool adLoaded;
    bool finishBefore30s;
    bool shown;
};

class DelayedSkipTest : public SkipButtonTest, public ::testing::WithParamInterface<DelayedSkipCase> {};

// Looks one second before and one second after the 30 s mark. The finished flag is set at 29 s,
// well after the delay began, so the effect has to read it when the wait ends and not when it
// starts.
TEST_P(DelayedSkipTest, SlidesInAfter30sOnlyWithALoadedAdAndARunningLevel) {
    const DelayedSkipCase& c = GetParam();
    Wire(c.adLoaded);
    effects_->DelayShowSkip();
    Seconds(29.0);
    EXPECT_FALSE(skip_->gameObject()->activeSelf());
    level_->IsFinished = c.finishBefore30s;
    Seconds(2.0);
    EXPECT_EQ(skip_->gameObject()->activeSelf(), c.shown);
}

// The name function turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DelayedSkipTest,
                         ::testing::Values(DelayedSkipCase{"AdLoadedLevelRunning", true, false, true},
                                           DelayedSkipCase{"NoAd", false, false, false},
                                           DelayedSkipCase{"LevelFinished", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The control is 240 wide and its home is x = 10, so it starts at 250 and after 0.375 s is half
// way, at 130. The second call comes in mid-slide: had it started the slide over, the control
// would be only 0.5 s into it and not yet home at the last check.
TEST_F(SkipButtonTest, SlidesFromItsWidthToTheRightBackHomeAndOnlyOnce) {
    Wire(true);
    effects_->ShowSkipButton();
    ASSERT_TRUE(skip_->gameObject()->activeSelf());
    ExpectNear(skip_->transform().localPosition(), {250, 20, 0});
    Seconds(0.375);
    ExpectNear(skip_->transform().localPosition(), {130, 20, 0});
    effects_->ShowSkipButton();  // after a failure the level flow calls it again
    Seconds(0.5);
    ExpectNear(skip_->transform().localPosition(), {10, 20, 0});
}

TEST_F(SkipButtonTest, DirectCallWithoutALoadedAdDoesNothing) {
    Wire(false);
    effects_->ShowSkipButton();
    Seconds(1.0);
    EXPECT_FALSE(skip_->gameObject()->activeSelf());
}

// Once the level is over (the fail screen) the skip control that slides in is the fail screen's,
// and, as during the level, only with a rewarded video loaded.
class FailedSkipTest : public SkipButtonTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedSkipTest, OnlyTheFailScreensOwnSkipSlidesInAndOnlyWithALoadedAd) {
    const bool adLoaded = GetParam();
    Wire(adLoaded, true);
    EXPECT_FALSE(failedSkip_->gameObject()->activeSelf()) << "hidden from the start";
    // Set after wiring and before the call, as this flag makes ShowSkipButton choose the fail
    // screen's control over the level's.
    level_->IsFinished = true;
    effects_->ShowSkipButton();
    Seconds(1.0);
    EXPECT_EQ(failedSkip_->gameObject()->activeSelf(), adLoaded);
    EXPECT_FALSE(skip_->gameObject()->activeSelf()) << "the level's own skip left with its screen";
}

// Alone, the fail screen's retry stands in the middle; when the skip control slides in it moves
// aside over the same time, and both end where they stand as a pair.
TEST_P(FailedSkipTest, RetryStandsInTheMiddleAloneAndMakesRoomForTheSkip) {
    const bool adLoaded = GetParam();
    Wire(adLoaded, true);
    // Built at x = -170, the retry button has already been moved to the middle by the first frame.
    ExpectNear(failedRetry_->transform().localPosition(), {0, -30, 0});
    level_->IsFinished = true;
    effects_->ShowSkipButton();
    if (adLoaded) {
        Seconds(UIEffects::SkipSlideSeconds / 2);
        // Strictly between both ends half way through, so a button that jumps straight to its
        // place fails.
        EXPECT_LT(failedRetry_->transform().localPosition().x, 0.0f);
        EXPECT_GT(failedRetry_->transform().localPosition().x, -170.0f);
    }
    Seconds(1.0);
    // As a pair the centres are 340 apart, which leaves 100 between two buttons 240 wide. Without
    // an ad the retry must not have moved.
    ExpectNear(failedRetry_->transform().localPosition(),
               adLoaded ? engine::Vector3{-170, -30, 0} : engine::Vector3{0, -30, 0});
    if (adLoaded) ExpectNear(failedSkip_->transform().localPosition(), {170, -30, 0});
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedSkipTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AdLoaded" : "NoAd"); });

}  // namespace
