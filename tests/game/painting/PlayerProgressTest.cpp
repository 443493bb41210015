#include "PlayerFixture.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"
#include "game/picture/ColorChecker.h"

namespace {

using engine::Vector2;

class PlayerProgress : public PlayerFixture {};

// The picture's answer points form an 8 × 8 grid (x, y = 192 … 304); each stroke paints one row.
// (Done itself is the level flow's: GameTest shows the stroke past 90 % bringing it up.)
TEST_F(PlayerProgress, EveryReleaseScoresThePaintedShareOfTheAnswerPoints) {
    SetAnswer(*SquarePicture(192, 320, engine::Color32{255, 0, 0, 255}));
    world.Tap(ScreenOfBlob(*field.inks->redObj) + Vector2{-12.0f, 0.0f});

    auto paintRow = [&](int row) {
        Stroke(FingerForPicturePixel(180, row), FingerForPicturePixel(316, row), 10);
        world.Step(31);  // past the half-second throttle, so the release check runs
    };
    for (int i = 0; i < 7; ++i) paintRow(192 + 16 * i);
    EXPECT_NEAR(ColorChecker::Instance()->PaintedRate(), 56.0f / 64.0f, 1e-6f);

    paintRow(192 + 16 * 7);
    EXPECT_FLOAT_EQ(ColorChecker::Instance()->PaintedRate(), 1.0f);
    EXPECT_NEAR(ColorChecker::Instance()->TotalColorDifference(), 0.0f, 1e-6f);
}

TEST_F(PlayerProgress, SnapshotsAreTakenAtMostEveryHalfSecond) {
    SetAnswer(*SquarePicture(192, 320, engine::Color32{255, 0, 0, 255}));
    world.Tap(ScreenOfBlob(*field.inks->redObj) + Vector2{-12.0f, 0.0f});
    const auto first = player().lastSnapshot();
    ASSERT_TRUE(first);  // the release check
    // A stroke right away: its checks fall inside the half second, so the snapshot stays.
    Stroke(FingerForPicturePixel(180, 192), FingerForPicturePixel(316, 192), 4);
    EXPECT_EQ(player().lastSnapshot(), first);
    world.Step(31);
    Stroke(FingerForPicturePixel(180, 208), FingerForPicturePixel(316, 208), 4);
    EXPECT_NE(player().lastSnapshot(), first);
    // A snapshot is a copy: painting afterwards does not change it.
    EXPECT_NE(player().lastSnapshot()->image(), field.canvas->image());
}

}  // namespace
