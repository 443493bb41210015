#include "PlayerFixture.h"
#include "engine/camera/Camera.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class PlayerPinch : public PlayerFixture {
protected:
    // Two fingers 300 px apart moving together by `delta` over `steps` frames.
    void TwoFingerPan(Vector2 center, Vector2 delta, int steps = 10) {
        const Vector2 half{150.0f, 0.0f};
        world.Press(center - half, 0);
        world.Press(center + half, 1);
        world.Step();
        for (int i = 1; i <= steps; ++i) {
            const Vector2 c = center + delta * (static_cast<float>(i) / static_cast<float>(steps));
            world.Move(c - half, 0);
            world.Move(c + half, 1);
            world.Step();
        }
        world.Release(center + delta - half, 0);
        world.Release(center + delta + half, 1);
        world.Step(2);
    }
    Vector3 CameraPosition() const { return field.camera->transform().position(); }
};

// The zoom is the scene's UIEffects' (made on demand here), within its 15° … 60° range.
TEST_F(PlayerPinch, SpreadingTwoFingersZoomsInAtOnce) {
    ASSERT_EQ(field.camera->fieldOfView, 60.0f);
    world.Pinch({540.0f, 1200.0f}, 200.0f, 600.0f);
    // (d − previous d) / −20 per frame: 400 px apart more is 20 degrees closer in all, already
    // there on the frame the fingers stop (an animated zoom would still be on its way).
    EXPECT_NEAR(field.camera->fieldOfView, 40.0f, 1e-3f);

    world.Pinch({540.0f, 1200.0f}, 600.0f, 300.0f);
    EXPECT_NEAR(field.camera->fieldOfView, 40.0f + 15.0f, 1e-3f);
}

TEST_F(PlayerPinch, PanningStaysWithinReachOfTheStart) {
    const Vector3 start = CameraPosition();
    struct Case {
        const char* name;
        Vector2 fingersMove;  // pixels
        Vector3 expected;     // camera offset from the start
    };
    const Case cases[] = {
        {"small pan right moves the view left", {100.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        {"far right", {900.0f, 0.0f}, {-2.5f, 0.0f, 0.0f}},
        {"far left", {-1000.0f, 0.0f}, {2.5f, 0.0f, 0.0f}},
        {"far up", {0.0f, 800.0f}, {2.5f, 0.0f, -2.5f}},
        {"far down", {0.0f, -1400.0f}, {2.5f, 0.0f, 2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoFingerPan({540.0f, 1000.0f}, c.fingersMove);
        const Vector3 offset = CameraPosition() - start;
        EXPECT_NEAR(offset.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(offset.y, 0.0f, 1e-6f);
        EXPECT_NEAR(offset.z, c.expected.z, 1e-3f);
    }
}

TEST_F(PlayerPinch, APinchEndsThePressAndHoldsInputUntilEveryFingerIsUp) {
    world.Tap(ScreenOfBlob(*field.inks->redObj) + Vector2{-12.0f, 0.0f});
    const Vector2 canvas = FingerForPicturePixel(256, 256);
    world.Press(canvas, 0);
    world.Step(12);
    ASSERT_TRUE(player().isPressed());
    ASSERT_TRUE(field.paintCircle->gameObject()->activeSelf());

    world.Press(canvas + Vector2{300.0f, 0.0f}, 1);
    world.Step();
    EXPECT_FALSE(player().isPressed());
    EXPECT_FALSE(field.paintCircle->gameObject()->activeSelf()) << "no charge carries into the next press";

    // The second finger lifts; the first one dragging on alone paints nothing.
    world.Release(canvas + Vector2{300.0f, 0.0f}, 1);
    world.Step();
    for (int i = 1; i <= 5; ++i) {
        world.Move(canvas + Vector2{0.0f, -20.0f * static_cast<float>(i)}, 0);
        world.Step();
    }
    EXPECT_EQ(field.canvas->image(), engine::Image(512, 512, engine::Color32{255, 255, 255, 255}));
    EXPECT_FALSE(player().isPressed());
}

}  // namespace
