#include <cmath>

#include "PlayerFixture.h"
#include "engine/core/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/effects/PopText.h"
#include "game/effects/PopTextMaker.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"
#include "game/painting/ScreenPlacement.h"
#include "game/picture/ColorChecker.h"
#include "game/picture/StageMaker.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

class PlayerMixing : public PlayerFixture {
protected:
    engine::GameObject& red() { return *player().inkSet()->redObj; }
    engine::GameObject& white() { return *player().inkSet()->whiteObj; }
    engine::GameObject& yellow() { return *player().inkSet()->yellowObj; }

    // White sits right beside red, near enough that a press on red's left edge touches both.
    void PutWhiteBesideRed(float redHeight, float whiteHeight) {
        white().transform().SetPosition(red().transform().position() + Vector3{0.35f, 0.0f, 0.0f});
        Inks::SetHeight(red(), redHeight);
        Inks::SetHeight(white(), whiteHeight);
    }
    // Off red's middle, away from white and from the palette's centre (where a ray through the
    // middle meets the board, outside red's foot): red's own copy lands too far to absorb it.
    Vector2 RedLeftEdge() { return ScreenOfBlob(red()) + Vector2{-12.0f, 0.0f}; }
    // Press, wait out the fresh-press pause, and take one 4 px step: a single mixing step at the press.
    void PressAndStep(Vector2 at) {
        world.Press(at);
        world.Step(12);
        world.Move(at + Vector2{4.0f, 0.0f});
        world.Step();
    }
    Color Brush() { return field.painter->brush.color; }
};

struct MixCase {
    const char* name;
    float redHeight;
    float whiteHeight;
    float expectedGreenBlue;
};

class PlayerMixWeights : public PlayerMixing, public ::testing::WithParamInterface<MixCase> {};

// The held red blob and its fresh copy both count, so red's ink is twice its height.
TEST_P(PlayerMixWeights, TouchedBlobsBlendByHeight) {
    const MixCase& c = GetParam();
    PutWhiteBesideRed(c.redHeight, c.whiteHeight);
    PressAndStep(RedLeftEdge());
    const Color expected{1.0f, c.expectedGreenBlue, c.expectedGreenBlue, 1.0f};
    ExpectColorNear(Brush(), expected);
    ExpectColorNear(field.brushSwatch->color(), expected);
    ExpectColorNear(field.paintCircle->color(), expected * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Heights, PlayerMixWeights,
                         ::testing::Values(MixCase{"equal", 0.1f, 0.2f, 0.5f},
                                           MixCase{"white taller", 0.1f, 0.6f, 0.75f},
                                           MixCase{"red taller", 0.3f, 0.2f, 0.25f}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

// The mix is not only the brush's: one touched blob (picked at random) takes it, and so do the
// trail copies around the new copy, so the palette shows what was mixed where.
TEST_F(PlayerMixing, AMixRecoloursThePickedBlobAndTheCopiesAroundIt) {
    PutWhiteBesideRed(0.1f, 0.2f);
    PressAndStep(RedLeftEdge());
    const Color mix{1.0f, 0.5f, 0.5f, 1.0f};
    ASSERT_NE(player().holdingInk(), nullptr);
    ExpectColorNear(Inks::ColorOf(*player().holdingInk()), mix);
    // Of the two starting blobs only a picked one may change; the shared materials keep the
    // starting colours, for the next ink set.
    const bool redMixed = Inks::ColorOf(red()) == mix, whiteMixed = Inks::ColorOf(white()) == mix;
    EXPECT_FALSE(redMixed && whiteMixed);
    EXPECT_TRUE(redMixed || Inks::ColorOf(red()) == Inks::StartRed);
    EXPECT_TRUE(whiteMixed || Inks::ColorOf(white()) == Inks::StartWhite);
    EXPECT_EQ(player().inkSet()->red->color, Inks::StartRed);
    EXPECT_EQ(player().inkSet()->white->color, Inks::StartWhite);

    // Dragging on over white and back, every copy within reach of the newest shares its colour.
    for (int i = 2; i <= 6; ++i) {
        world.Move(RedLeftEdge() + Vector2{4.0f * static_cast<float>(i), 0.0f});
        world.Step();
    }
    const engine::GameObject* held = player().holdingInk();
    ASSERT_NE(held, nullptr);
    for (const auto& copy : player().trail()) {
        if (!copy || copy.get() == held) continue;
        if ((copy->transform().position() - held->transform().position()).sqrMagnitude() < 0.25f) {
            EXPECT_EQ(Inks::ColorOf(*copy), Inks::ColorOf(*held)) << copy->name();
        }
    }
    world.Release(RedLeftEdge() + Vector2{24.0f, 0.0f});
    world.Step();
}

// The swatch at the screen's edge is far from the eye while mixing: a second one rides beside
// the pointer for the length of a palette press.
TEST_F(PlayerMixing, WhileMixingTheBrushColourRidesBesideThePointer) {
    PutWhiteBesideRed(0.1f, 0.2f);
    const Vector2 at = RedLeftEdge();
    PressAndStep(at);
    const engine::UIImage& swatch = *field.mixSwatch;
    ASSERT_TRUE(swatch.gameObject()->activeSelf());
    ExpectColorNear(swatch.color(), Brush());
    const Vector2 center = swatch.rectTransform()->ScreenRect().center();
    EXPECT_NEAR(center.x, at.x + 4.0f + Player::MixSwatchOffset.x, 0.5f);
    EXPECT_NEAR(center.y, at.y + Player::MixSwatchOffset.y, 0.5f);
    world.Release(at + Vector2{4.0f, 0.0f});
    world.Step();
    EXPECT_FALSE(swatch.gameObject()->activeSelf());

    // Painting on the canvas is no mixing: no swatch by the pointer.
    world.Press(FingerForPicturePixel(256, 256));
    world.Step(12);
    EXPECT_FALSE(swatch.gameObject()->activeSelf());
    world.Release(FingerForPicturePixel(256, 256));
    world.Step();
}

// Dragged out to the screen's right edge (the white ink lies near it), the swatch turns to the
// pointer's other side instead of leaving the screen.
TEST_F(PlayerMixing, TheSwatchBesideThePointerStaysOnTheScreen) {
    const Vector2 at = ScreenOfBlob(white());
    PressAndStep(at);
    const float width = static_cast<float>(engine::Screen::width());
    const Vector2 edge{width - 10.0f, at.y};
    for (float x = at.x; x < edge.x; x += 8.0f) {
        world.Move({x, at.y});
        world.Step();
    }
    world.Move(edge);
    world.Step();
    const engine::UIImage& swatch = *field.mixSwatch;
    ASSERT_TRUE(swatch.gameObject()->activeSelf());
    const engine::Rect rect = swatch.rectTransform()->ScreenRect();
    EXPECT_LE(rect.xMax(), width) << "the swatch leaves the screen";
    EXPECT_NEAR(rect.center().x, edge.x - Player::MixSwatchOffset.x, 0.5f);
    EXPECT_NEAR(rect.center().y, edge.y + Player::MixSwatchOffset.y, 0.5f);
    world.Release(edge);
    world.Step();
}

TEST(BesidePointer, TurnsToThePointersOtherSideOnlyOnAnAxisThatWouldLeaveTheScreen) {
    const Vector2 screen{1080.0f, 1920.0f}, offset{80.0f, 80.0f};
    const float margin = 45.0f;
    struct Case {
        const char* where;
        Vector2 pointer, expected;
    };
    const Case cases[] = {
        {"the middle", {540, 960}, {620, 1040}},
        {"near the right edge", {1000, 960}, {920, 1040}},
        {"near the top", {540, 1850}, {620, 1770}},
        {"the top right corner", {1060, 1900}, {980, 1820}},
        {"just room at the right", {1080 - 125, 960}, {1080 - 45, 1040}},
        {"near the left edge stays right", {10, 960}, {90, 1040}},
    };
    for (const Case& c : cases) {
        const Vector2 got = BesidePointer(c.pointer, offset, margin, screen);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.where;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.where;
    }
}

TEST_F(PlayerMixing, EachDragStepHalvesTheHeldInkDownToAFloor) {
    engine::Ref<engine::GameObject> redRef = &red();
    const Vector2 from = ScreenOfBlob(red()) + Vector2{-12.0f, 0.0f};
    world.Press(from);
    world.Step(12);
    world.Move(from + Vector2{185.0f, -75.0f});  // toward the middle of the ring, clear of every ink
    world.Step();

    const auto& copies = player().trail();
    const int steps = static_cast<int>(copies.size());  // one copy per step, 20 px apart
    ASSERT_GE(steps, 10);
    // Step k leaves the held ink at max(0.2 / 2^k, 0.03), on the blob it copied and on the copy;
    // so red ends at step 1's height and copy i (made at step i + 1) at step i + 2's.
    auto afterStep = [](int k) { return std::max(0.2f * std::pow(0.5f, static_cast<float>(k)), 0.03f); };
    ASSERT_TRUE(redRef) << "the first copy lands off red's middle and leaves it";
    EXPECT_FLOAT_EQ(Inks::Height(red()), afterStep(1));
    for (int i = 0; i < steps; ++i) {
        ASSERT_TRUE(copies[i]) << "copy " << i << " was absorbed";
        EXPECT_FLOAT_EQ(Inks::Height(*copies[i]), afterStep(std::min(i + 2, steps))) << "copy " << i;
        EXPECT_TRUE(copies[i]->CompareTag(Player::CloneTag));
        if (i > 0) {
            const float gap = Vector2::Distance(ScreenOfBlob(*copies[i]), ScreenOfBlob(*copies[i - 1]));
            EXPECT_LE(gap, 20.5f) << "copies " << i - 1 << " and " << i;
        }
    }
    EXPECT_EQ(player().holdingInk(), copies.back().get());
    // The whole trail carries the held colour.
    ExpectColorNear(Brush(), Inks::StartRed);
}

TEST_F(PlayerMixing, ACopyPlacedOnABlobAbsorbsItAndOnlyThatBlob) {
    // Red waits 40 px left of yellow (a little off yellow's row, so red's own copy keeps clear of it).
    const Vector3 y = yellow().transform().position();
    const Vector2 onYellow = Screen({y.x, 0.0f, y.z});
    const Vector2 from = onYellow - Vector2{40.0f, 0.0f};
    const Vector3 fromOnBoard = field.camera->ScreenToWorldPoint({from.x, from.y, playfield::CameraPosition.y});
    red().transform().SetPosition({fromOnBoard.x, y.y, y.z + 0.1f});

    engine::Ref<engine::GameObject> yellowRef = &yellow();
    engine::Ref<engine::GameObject> redRef = &red();
    world.Press(from);
    world.Step(12);
    world.Move(onYellow);  // two 20 px steps: copies at 0, 20 and 40 px
    world.Step();
    world.Step();  // destruction is deferred to the end of the frame

    EXPECT_FALSE(yellowRef) << "the copy landed on yellow";
    EXPECT_TRUE(redRef);
    ASSERT_EQ(player().trail().size(), 3u);
    for (const auto& copy : player().trail()) EXPECT_TRUE(copy);
}

// The celebration of a match goes to the scene's pop-up maker (a star rises) and stage (its
// mixing lesson is put away), and to the vibration the scene handed in.
TEST_F(PlayerMixing, TheMatchCelebrationComesOncePerPressAndReleaseSnapsToTheAnswer) {
    engine::GameObject* star = engine::GameObject::Create("MatchPop");
    star->SetActive(false);
    PopTextMaker::Instance()->matchTemplate = star->AddComponent<PopText>();
    engine::GameObject* lesson = engine::GameObject::Create("MixTutorial");
    StageMaker::Instance()->mixTutorial = lesson;
    auto popUps = [] { return engine::FindObjectsOfType<PopText>().size(); };

    const engine::Color32 pink{255, 128, 128, 255};
    SetAnswer(*SquarePicture(128, 384, pink));
    PutWhiteBesideRed(0.1f, 0.2f);
    const Color answer{1.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};

    const Vector2 at = RedLeftEdge();
    PressAndStep(at);
    EXPECT_EQ(HeavyVibrations(), 1);
    EXPECT_EQ(popUps(), 1u);
    EXPECT_FALSE(lesson->activeSelf());
    // Down the palette and away from white: the mix leaves the answer's reach and comes back into
    // it (0.23, then 0.02 and 0.12 from it) without a second celebration.
    for (int i = 2; i <= 4; ++i) {
        world.Move(at + Vector2{4.0f, -30.0f * static_cast<float>(i - 1)});
        world.Step();
    }
    EXPECT_EQ(HeavyVibrations(), 1) << "one celebration per press";
    EXPECT_EQ(popUps(), 1u);
    ASSERT_LT(ColorChecker::Instance()->GetMinDifferent(Brush()), ColorChecker::MatchThreshold);
    EXPECT_NE(Brush(), answer) << "mixing alone is not exact";

    world.Release(at + Vector2{4.0f, -90.0f});
    world.Step();
    EXPECT_EQ(Brush(), answer);
    EXPECT_EQ(field.paintCircle->color(), answer * 0.5f);

    // The next press may celebrate again: on a fresh palette, the same mix.
    player().ClearPalette();
    world.Step(40);
    PutWhiteBesideRed(0.1f, 0.2f);
    PressAndStep(RedLeftEdge());
    EXPECT_EQ(HeavyVibrations(), 2);
}

}  // namespace
