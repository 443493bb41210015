#include "PlayerFixture.h"
#include "engine/image/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"

namespace {

using engine::Color32;
using engine::Vector2;

const Color32 kWhite{255, 255, 255, 255};
const Color32 kRed{255, 0, 0, 255};

const engine::Image& Canvas(const Playfield& f) { return f.canvas->image(); }
bool Untouched(const Playfield& f) { return Canvas(f) == engine::Image(512, 512, kWhite); }

class PlayerPress : public PlayerFixture {
protected:
    // Picks the red blob with a tap just off its middle (so its own trail copy does not absorb it).
    void PickRed() {
        world.Tap(ScreenOfBlob(*field.inks->redObj) + Vector2{-12.0f, 0.0f});
        ASSERT_EQ(player().holdingInk() != nullptr, true);
    }
};

TEST_F(PlayerPress, TheFirstPressThatMissesEveryBlobDoesNothing) {
    Stroke(FingerForPicturePixel(100, 256), FingerForPicturePixel(400, 256));
    EXPECT_TRUE(Untouched(field));
    EXPECT_FALSE(player().isPressed());
    EXPECT_FALSE(field.paintCircle->gameObject()->activeSelf());

    // A blob picked later makes the same press paint in its colour.
    PickRed();
    Stroke(FingerForPicturePixel(100, 256), FingerForPicturePixel(400, 256));
    EXPECT_FALSE(Untouched(field));
}

TEST_F(PlayerPress, APressOnUIIsIgnored) {
    PickRed();
    const auto before = player().holdingInk();
    const Vector2 swatch = field.brushSwatch->rectTransform()->ScreenRect().center();
    Stroke(swatch, swatch + Vector2{0.0f, -300.0f});
    EXPECT_FALSE(player().isPressed());
    EXPECT_EQ(player().holdingInk(), before);
    EXPECT_TRUE(Untouched(field));
}

TEST_F(PlayerPress, ACanvasPressPaintsOnlyOnceTheRingIsFullAndTheFingerHasMoved) {
    PickRed();
    struct Case {
        const char* name;
        int holdFrames;  // after the press frame, at 60 per second
        float movePixels;
        bool paints;
    };
    const Case cases[] = {
        {"moves before the ring fills", 1, 40.0f, false},
        {"ring full, rests", 12, 0.0f, false},
        {"ring full, moves 3 px (9 px² is not more than 10)", 12, 3.0f, false},
        {"ring full, moves 4 px", 12, 4.0f, true},
        // The ring gains 7.5 × 1/60 = 0.125 on every held frame, the move frame included.
        {"ring fills on the move frame (8 × 0.125)", 7, 40.0f, true},
        {"ring at 7/8 on the move frame", 6, 40.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field.canvas->ResetToStart();
        const Vector2 finger = FingerForPicturePixel(200, 200);
        world.Press(finger);
        world.Step(1 + c.holdFrames);
        if (c.movePixels > 0.0f) world.Move(finger + Vector2{c.movePixels, 0.0f});
        world.Step();
        EXPECT_EQ(!Untouched(field), c.paints);
        world.Release(finger + Vector2{c.movePixels, 0.0f});
        world.Step();
        EXPECT_FALSE(field.paintCircle->gameObject()->activeSelf());
    }
}

// Stamps fall every 12.5 px along the path, the first on the point the press last acted at,
// however far the pointer went in one frame.
TEST_F(PlayerPress, StampsFall12AndAHalfPixelsApartAlongTheMove) {
    PickRed();
    struct Case {
        float movePixels;
        int stamps;
    };
    const Case cases[] = {{12.0f, 1}, {12.5f, 2}, {25.0f, 3}, {100.0f, 9}, {240.0f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movePixels);
        const Vector2 finger = FingerForPicturePixel(150, 200);
        world.Press(finger);
        world.Step(12);
        const int before = player().stamps();
        world.Move(finger + Vector2{c.movePixels, 0.0f});
        world.Step();
        EXPECT_EQ(player().stamps() - before, c.stamps);
        world.Release(finger + Vector2{c.movePixels, 0.0f});
        world.Step();
    }
}

TEST_F(PlayerPress, PaintLandsOnTheCanvasPixelUnderThePicturePixelTurnedHalfAround) {
    PickRed();
    // A stroke along the picture's row 300 from x = 60 to x = 140.
    Stroke(FingerForPicturePixel(60, 300), FingerForPicturePixel(140, 300), 8);
    EXPECT_EQ(Canvas(field).GetPixel32(511 - 100, 511 - 300), kRed);
    EXPECT_EQ(Canvas(field).GetPixel32(511 - 60, 511 - 300), kRed);
    EXPECT_EQ(Canvas(field).GetPixel32(100, 300), kWhite);
    EXPECT_EQ(Canvas(field).GetPixel32(511 - 100, 511 - 360), kWhite);
    // The stamps run continuously along the path: every pixel of the row between the ends is red.
    for (int x = 60; x <= 140; ++x) EXPECT_EQ(Canvas(field).GetPixel32(511 - x, 511 - 300), kRed) << "x " << x;
}

// White paint on the white canvas leaves the canvas image as it was; the grain over the canvas is
// what shows where it went: wiped under the stroke, untouched elsewhere, and the canvas scored as
// ever.
TEST_F(PlayerPress, WhitePaintShowsAsPaperGrainWipedAwayUnderTheStroke) {
    world.Tap(ScreenOfBlob(*field.inks->whiteObj) + Vector2{-12.0f, 0.0f});
    ASSERT_EQ(field.painter->brush.color, Inks::StartWhite);
    const engine::Image& grain = field.paperGrain->image();
    auto grainAround = [&](int x, int y) {
        int alpha = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) alpha += grain.GetPixel32(x + dx, y + dy).a;
        return alpha;
    };
    ASSERT_GT(grainAround(100, 300), 0);
    Stroke(FingerForPicturePixel(60, 300), FingerForPicturePixel(140, 300), 8);
    EXPECT_TRUE(Untouched(field));
    EXPECT_EQ(grainAround(100, 300), 0) << "under the stroke, in picture pixels";
    EXPECT_EQ(grainAround(60, 300), 0);
    EXPECT_GT(grainAround(100, 360), 0) << "beside it";
    EXPECT_GT(grainAround(511 - 100, 511 - 300), 0) << "not where the half-turned canvas's own pixels would be";
}

}  // namespace
