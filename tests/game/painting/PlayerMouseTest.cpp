#include <optional>

#include "PlayerFixture.h"
#include "engine/camera/Camera.h"
#include "engine/image/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/UIEffects.h"
#include "game/painting/Inks.h"
#include "game/painting/MouseCamera.h"
#include "game/painting/Player.h"

namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

const Color32 kWhite{255, 255, 255, 255};
const Color32 kRed{255, 0, 0, 255};

// The desktop's pointer through the same world as the touch tests: the left button is the
// primary pointer, the right and middle buttons pan, the wheel zooms.
class PlayerMouse : public PlayerFixture {
protected:
    const engine::Image& Canvas() const { return field.canvas->image(); }
    bool Untouched() const { return Canvas() == engine::Image(512, 512, kWhite); }
    Color32 PicturePixel(int x, int y) const { return Canvas().GetPixel32(511 - x, 511 - y); }
    // Picks red with a click just off its middle (so its own trail copy does not absorb it).
    void ClickRed() {
        const Vector2 at = ScreenOfBlob(*field.inks->redObj) + Vector2{-12.0f, 0.0f};
        world.MouseDown(at);
        world.Step();
        world.MouseUp(at);
        world.Step();
        ASSERT_NE(player().holdingInk(), nullptr);
    }
    // The left button held long enough to charge the ring, then moved in steps and let go.
    void MouseStroke(Vector2 from, Vector2 to, int steps = 8) {
        world.MouseDown(from);
        world.Step(12);
        for (int i = 1; i <= steps; ++i) {
            world.MouseMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            world.Step();
        }
        world.MouseUp(to);
        world.Step();
    }
    Vector3 CameraPosition() const { return field.camera->transform().position(); }
    Vector2 RingCenter() const { return field.paintCircle->rectTransform()->ScreenRect().center(); }
    bool RingShown() const { return field.paintCircle->gameObject()->activeSelf(); }
};

// A finger would hide the paint, so it lands a fifteenth of the screen above it; a mouse pointer
// hides nothing, so its paint lands right under it. Both strokes go through the same screen points.
TEST_F(PlayerMouse, PaintLandsUnderTheMousePointerAndAboveAFinger) {
    // 128 px of screen above row 300 is picture row 383 at this camera (1.544 px per picture pixel).
    struct Case {
        const char* name;
        bool mouse;
        int paintedRow;
        int cleanRow;
    };
    const Case cases[] = {{"mouse", true, 300, 383}, {"finger", false, 383, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field.canvas->ResetToStart();
        const Vector2 from = PointerForPicturePixel(60, 300), to = PointerForPicturePixel(140, 300);
        if (c.mouse) {
            ClickRed();
            MouseStroke(from, to);
        } else {
            world.Tap(ScreenOfBlob(*field.inks->redObj) + Vector2{-12.0f, 0.0f});
            Stroke(from, to);
        }
        EXPECT_EQ(PicturePixel(100, c.paintedRow), kRed);
        EXPECT_EQ(PicturePixel(100, c.cleanRow), kWhite);
    }
}

TEST_F(PlayerMouse, EveryWheelNotchZoomsOneStepAroundThePointer) {
    UIEffects::Instance();  // the scene's zoom, there from the scene's first frame as in a level
    world.Step();
    // Off the canvas's middle, so that a zoom about the screen's centre would move the point.
    const Vector2 pointer = PointerForPicturePixel(330, 300);
    const Vector3 target = *MouseCamera::OnPlayfield(*field.camera, pointer);
    struct Step {
        const char* name;
        float notches;
        int framesAfter;
        float fieldOfView;  // the zoom range is 15° … 60°: a notch is 4.5°
    };
    const Step steps[] = {
        {"one notch in", 1.0f, 12, 55.5f},        {"0.2 s later, another", 1.0f, 12, 51.0f},
        {"and another", 1.0f, 12, 46.5f},         {"and another", 1.0f, 12, 42.0f},
        {"the fifth, 0.2 s later", 1.0f, 30, 37.5f}, {"three in one frame", 3.0f, 1, 24.0f},
        {"two notches out", -2.0f, 1, 33.0f},     {"far out stops at the widest", -20.0f, 1, 60.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        world.Wheel(s.notches, pointer);
        world.Step(s.framesAfter);
        EXPECT_NEAR(field.camera->fieldOfView, s.fieldOfView, 1e-3f);
        const Vector3 under = *MouseCamera::OnPlayfield(*field.camera, pointer);
        EXPECT_NEAR(under.x, target.x, 1e-3f);
        EXPECT_NEAR(under.z, target.z, 1e-3f);
    }
}

TEST_F(PlayerMouse, ARightOrMiddleDragPansLikeTwoFingersAndPaintsNothing) {
    ClickRed();
    const Vector3 start = CameraPosition();
    const Vector2 canvas = PointerForPicturePixel(256, 256);
    for (int button : {1, 2}) {
        SCOPED_TRACE(button == 1 ? "right" : "middle");
        field.camera->transform().SetPosition(start);
        world.MouseDown(canvas, button);
        world.Step(12);  // held as long as a left press needs to charge its ring
        for (int i = 1; i <= 10; ++i) {
            world.MouseMove(canvas + Vector2{10.0f * static_cast<float>(i), -30.0f * static_cast<float>(i)});
            world.Step();
        }
        world.MouseUp(canvas + Vector2{100.0f, -300.0f}, button);
        world.Step();
        // The pinch's path: 100 px per unit, against the pointer, within 2.5 of the start.
        const Vector3 offset = CameraPosition() - start;
        EXPECT_NEAR(offset.x, -1.0f, 1e-3f);
        EXPECT_NEAR(offset.z, 2.5f, 1e-3f);
        EXPECT_TRUE(Untouched());
        EXPECT_EQ(player().stamps(), 0);
        EXPECT_FALSE(player().isPressed());
    }
}

TEST_F(PlayerMouse, AQuickLeftDragOnTheCanvasPaintsNothing) {
    ClickRed();
    const Vector2 from = PointerForPicturePixel(100, 256), to = PointerForPicturePixel(400, 256);
    world.MouseDrag(from, to, 0, 5);  // five frames held: the ring is 5/8 full when the button lets go
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(player().stamps(), 0);

    // Held a moment first, the same drag paints.
    MouseStroke(from, to, 5);
    EXPECT_EQ(PicturePixel(250, 256), kRed);
}

TEST_F(PlayerMouse, AHoveringPointerShowsAFaintWholeRingOverTheCanvasThatAPressEmpties) {
    const Vector2 over = PointerForPicturePixel(200, 200);
    world.MouseMove(over);
    world.Step();
    EXPECT_FALSE(RingShown()) << "no colour picked yet: a press would paint nothing";

    ClickRed();
    world.MouseMove(over);
    world.Step();
    ASSERT_TRUE(RingShown());
    EXPECT_EQ(field.paintCircle->fillAmount(), 1.0f);
    EXPECT_NEAR(field.paintCircle->color().a, 0.35f, 1e-6f);
    EXPECT_NEAR(RingCenter().x, over.x, 0.5f);
    EXPECT_NEAR(RingCenter().y, over.y, 0.5f);

    // The full hover ring is no charge: a press from it still waits for the ring to fill.
    world.MouseDown(over);
    world.Step(3);
    EXPECT_NEAR(field.paintCircle->fillAmount(), 0.25f, 1e-4f);
    EXPECT_NEAR(field.paintCircle->color().a, 0.5f, 1e-6f);
    world.MouseMove(over + Vector2{40.0f, 0.0f});
    world.Step();
    EXPECT_TRUE(Untouched());
    world.MouseUp(over + Vector2{40.0f, 0.0f});
    world.Step();

    // Over the palette, and once the pointer leaves the window, there is no ring.
    world.MouseMove(ScreenOfBlob(*field.inks->whiteObj));
    world.Step();
    EXPECT_FALSE(RingShown());
    world.MouseMove(over);
    world.Step();
    ASSERT_TRUE(RingShown());
    world.input().MouseLeave();
    world.Step();
    EXPECT_FALSE(RingShown());
}

}  // namespace
