/*
 * Runs lerp and delay routines frame by frame in a test world and records what they hand to their
 * callbacks. The fixture owns the world and a runner component that the routines start on; the
 * callbacks write to locals of the test, so whole sequences of values can be compared. The easing
 * test alone needs no world and calls its curve directly.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/util/Easing.h"
#include "game/util/LerpUtil.h"

namespace {

// Steps of 1/8 s keep every elapsed time exact in binary, so fractions compare exactly.
constexpr double kDt = 0.125;

struct Runner : engine::Component {};

class LerpUtilTest : public ::testing::Test {
protected:
    LerpUtilTest() : world_({.freshDataDirectory = false}) {
        runner_ = engine::GameObject::Create("Runner")->AddComponent<Runner>();
        world_.Step(1, kDt);  // so the frame time the routines read is kDt
    }
    engine::testing::World world_;
    // Not to be used after RoutinesEndWithTheirRunner has destroyed its object.
    Runner* runner_;
};

TEST_F(LerpUtilTest, NoDurationCallsOnceWithOne) {
    // NaN is a case of its own because it fails every ordered comparison, so a plain "duration <=
    // 0" test would let it through.
    for (float duration : {0.0f, -1.0f, NAN}) {
        SCOPED_TRACE(duration);
        std::vector<float> calls;
        LerpUtil::StartLerp(*runner_, duration, [&](float t) { calls.push_back(t); });
        world_.Step(3, kDt);
        EXPECT_EQ(calls, std::vector<float>{1.0f});
    }
}

TEST_F(LerpUtilTest, CallsZeroFirstOncePerFrameAndOneLast) {
    std::vector<float> calls;
    LerpUtil::StartLerp(*runner_, 0.5f, [&](float t) { calls.push_back(t); });
    world_.Step(10, kDt);
    // 0.5 s at 0.125 s a frame is four steps, so five calls: 0, then 0.125 / 0.5 = 0.25 and so on.
    // The spare frames would show a call made after the end.
    EXPECT_EQ(calls, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(LerpUtilTest, EasedLerpsStartAtZeroPassTheirCurveAndEndAtOne) {
    struct Case {
        const char* name;
        engine::Routine (*lerp)(float, LerpUtil::Action);
        float atHalf;
    };
    // Half way, the sine curves stand at an angle of a quarter pi: about 0.293 for SineIn and
    // 0.707 for SineOut. The two in-out curves are symmetric and cross 0.5 there.
    const std::vector<Case> cases = {
        {"SignInOut", &LerpUtil::LerpSignInOut, 0.5f},
        {"SineIn", &LerpUtil::LerpSineIn, 1.0f - std::cos(0.25f * 3.14159265f)},
        {"SineOut", &LerpUtil::LerpSineOut, std::sin(0.25f * 3.14159265f)},
        {"CircInOut", &LerpUtil::LerpCircInOut, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> calls;
        runner_->StartRoutine(c.lerp(1.0f, [&](float t) { calls.push_back(t); }));
        world_.Step(12, kDt);
        // One second is eight frames plus the call at zero, which makes calls[4] the value at half
        // time.
        ASSERT_EQ(calls.size(), 9u);
        EXPECT_FLOAT_EQ(calls.front(), 0.0f);
        EXPECT_NEAR(calls[4], c.atHalf, 1e-5f);
        EXPECT_EQ(calls.back(), 1.0f);
        for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_GE(calls[i], calls[i - 1]);
    }
}

TEST(EasingTest, CircInOutHoldsItsEndsOutsideTheDuration) {
    EXPECT_FLOAT_EQ(Easing::CircInOut(-1.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Easing::CircInOut(1.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Easing::CircInOut(1.5f, 1.0f), 1.0f);
    // The textbook circular curve takes a square root whose argument turns negative far past the
    // end, which would give NaN here.
    EXPECT_FALSE(std::isnan(Easing::CircInOut(3.0f, 1.0f)));
}

TEST_F(LerpUtilTest, IntervalLerpStepsByItsIntervalAndZeroIntervalStillEnds) {
    std::vector<float> calls;
    // An interval of 0.25 s spans two frames, so the values advance by 0.25 although a frame is
    // only 0.125 s long.
    runner_->StartRoutine(LerpUtil::LerpInterval(1.0f, 0.25f, [&](float t) { calls.push_back(t); }));
    world_.Step(12, kDt);
    EXPECT_EQ(calls, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));

    bool ended = false;
    runner_->StartRoutine(LerpUtil::LerpInterval(0.5f, 0.0f, [&](float t) { ended = ended || t == 1.0f; }));
    world_.Step(8, kDt);
    EXPECT_TRUE(ended);
}

TEST_F(LerpUtilTest, RoutinesEndWithTheirRunner) {
    std::vector<float> calls;
    bool delayed = false;
    LerpUtil::StartLerp(*runner_, 1.0f, [&](float t) { calls.push_back(t); });
    LerpUtil::DelayStart(*runner_, 0.5f, [&] { delayed = true; });
    world_.Step(1, kDt);
    // One frame has passed, so both the lerp and the delay are still pending; the twelve frames
    // after this would be enough to finish either.
    engine::Destroy(runner_->gameObject());
    world_.Step(12, kDt);
    EXPECT_EQ(calls, (std::vector<float>{0.0f, 0.125f}));
    EXPECT_FALSE(delayed);
}

TEST_F(LerpUtilTest, DelaysWaitTheirTime) {
    int delayed = 0, nextFrame = 0;
    LerpUtil::DelayStart(*runner_, 0.5f, [&] { ++delayed; });
    LerpUtil::Delay1FrameStart(*runner_, [&] { ++nextFrame; });
    EXPECT_EQ(nextFrame, 0);
    world_.Step(1, kDt);
    EXPECT_EQ(nextFrame, 1);
    // Three frames make 0.375 s, still short of the 0.5 s delay; the next three bring it to 0.75
    // s.
    world_.Step(2, kDt);
    EXPECT_EQ(delayed, 0);
    world_.Step(3, kDt);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(nextFrame, 1);
}

TEST_F(LerpUtilTest, ExpandButtonPulsesOutAndBack) {
    auto* button = engine::GameObject::Create("Button")->AddComponent<Runner>();
    button->transform().SetLocalScale({2, 2, 2});
    LerpUtil::ExpandButton(*runner_, *button, 1.5f, 1.0f);
    // Four frames are half of the one-second pulse, its peak: 2 * 1.5 = 3. Ten frames run past its
    // end, where the scale must be back exactly.
    world_.Step(4, kDt);
    EXPECT_NEAR(button->transform().localScale().x, 3.0f, 1e-5f);
    world_.Step(6, kDt);
    EXPECT_EQ(button->transform().localScale(), engine::Vector3(2, 2, 2));
}

}  // namespace
