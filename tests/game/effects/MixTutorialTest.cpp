/*
 * Checks the looping hint that teaches mixing: a finger dragged from two anchors in turn to a
 * mixing point, and a marker that blinks. The fixture builds a small object tree, wires it into
 * the tutorial while the root is inactive, then activates it and runs one frame. The tests step
 * time in eighths of a second and read the finger's place or the marker's colour.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"
#include "game/effects/MixTutorial.h"

namespace {

// Steps of 1/8 s keep the sampled times exact in binary.
constexpr double kDt = 0.125;

class MixTutorialLoop : public ::testing::Test {
protected:
    engine::testing::World world{{.freshDataDirectory = false}};
    MixTutorial* tutorial = nullptr;
    engine::SpriteRenderer* hint = nullptr;
    engine::SpriteRenderer* finger = nullptr;

    void SetUp() override {
        auto* root = engine::GameObject::Create("MixTutorial");
        // Inactive until the references below are set, so the tutorial cannot begin its loops on
        // empty ones.
        root->SetActive(false);
        tutorial = root->AddComponent<MixTutorial>();
        auto point = [&](const char* name, engine::Vector3 at) {
            auto* g = engine::GameObject::Create(name, &root->transform());
            g->transform().SetLocalPosition(at);
            return g;
        };
        tutorial->fromPoint1 = point("A", {-3, 0, -4});
        tutorial->fromPoint2 = point("B", {3, 0, -4});
        tutorial->mixPoint = point("M", {0, 0, -5});
        hint = engine::GameObject::Create("Hint", &root->transform())->AddComponent<engine::SpriteRenderer>();
        finger = engine::GameObject::Create("Finger", &root->transform())->AddComponent<engine::SpriteRenderer>();
        tutorial->sp = {hint};
        tutorial->finger = finger;
        root->SetActive(true);
        world.Step(1, kDt);  // Start: both loops begin
    }
    // Rounds to the nearest whole step, so 1.25 s is 10 steps.
    void Seconds(double s) { world.Step(static_cast<int>(s / kDt + 0.5), kDt); }
};

TEST_F(MixTutorialLoop, FingerShowsBothDragsToTheMixingPointOffsetFromTheAnchors) {
    const engine::Vector3 offset = MixTutorial::FingerOffset;
    const engine::Vector3 a = engine::Vector3{-3, 0, -4} + offset;
    const engine::Vector3 b = engine::Vector3{3, 0, -4} + offset;
    const engine::Vector3 m = engine::Vector3{0, 0, -5} + offset;
    auto near = [](engine::Vector3 p, engine::Vector3 q) { return (p - q).magnitude() < 0.05f; };
    EXPECT_TRUE(near(finger->transform().localPosition(), a)) << "starts at the first ink";
    Seconds(0.25 + 1.0);  // fade in, then the move
    EXPECT_TRUE(near(finger->transform().localPosition(), m));
    Seconds(0.25 + 0.25);  // fade out and the pause
    // Now 1.875 s, one step into the second cycle: the finger is at the second anchor, still
    // fading in.
    Seconds(0.125);
    EXPECT_TRUE(near(finger->transform().localPosition(), b)) << "then from the second ink";
    // Now 3.125 s: the second move ran from 2.0 to 3.0 s, and the finger stays at the mixing point
    // while it fades out.
    Seconds(1.25);
    EXPECT_TRUE(near(finger->transform().localPosition(), m));
}

// The camera looks down from +y and draws nearer things over farther ones: a finger lower than
// the inks' tops (0.2 above the board) would hide under the palette it points at.
TEST_F(MixTutorialLoop, TheFingerTravelsAboveThePaletteAndItsInks) {
    // 24 steps are 3 s, enough to take in both drags.
    for (int i = 0; i < 24; ++i) {
        Seconds(0.125);
        EXPECT_GT(finger->transform().position().y, 0.2f + 0.25f) << "at " << (i + 1) * 0.125 << " s";
    }
}

TEST_F(MixTutorialLoop, HintsBlinkBetweenClearAndWhite) {
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Seconds(0.125);
        lowest = std::min(lowest, hint->color.a);
        highest = std::max(highest, hint->color.a);
        EXPECT_EQ(hint->color.r, 1.0f);
    }
    // The limits leave a margin because samples an eighth of a second apart can miss the exact
    // turning points.
    EXPECT_LE(lowest, 0.1f);
    EXPECT_GE(highest, 0.9f);
}

TEST_F(MixTutorialLoop, StopsWhenDeactivatedByTheFirstMatch) {
    tutorial->gameObject()->SetActive(false);
    const engine::Vector3 before = finger->transform().localPosition();
    Seconds(1.0);
    EXPECT_EQ(finger->transform().localPosition(), before);
    // Counts the whole engine's routines, so zero means both loops ended.
    EXPECT_EQ(world.engine().activeRoutineCount(), 0u);
}

}  // namespace
