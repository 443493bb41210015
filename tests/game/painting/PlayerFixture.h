#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/image/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/testing/World.h"
#include "game/scene/Playfield.h"
#include "platform/vibration/FakeVibratorService.h"

/// The playfield in a headless world, without the level flow (a level that has not started), and
/// helpers that turn world places into the screen points a
/// finger would touch.
class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Player& player() { return *field.player; }
    /// Screen pixels of a world point.
    engine::Vector2 Screen(engine::Vector3 world) const;
    /// Where a finger presses to hit a blob's middle.
    engine::Vector2 ScreenOfBlob(const engine::GameObject& blob) const;
    /// Where a finger presses so that the brush lands on the target picture's pixel (x, y):
    /// painting happens a fifteenth of the screen height above the finger.
    engine::Vector2 FingerForPicturePixel(int x, int y) const;
    /// Where the mouse pointer sits over the target picture's pixel (x, y): a mouse paints right
    /// under itself.
    engine::Vector2 PointerForPicturePixel(int x, int y) const;
    /// Press, hold still long enough to charge the ring, then move in steps and release.
    void Stroke(engine::Vector2 from, engine::Vector2 to, int steps = 8);
    /// Frames at 60 per second.
    void Frames(int n) { world.Step(n); }
    /// A 512 × 512 answer picture, transparent except a square of one colour [x0, x1)².
    static std::shared_ptr<engine::Texture2D> SquarePicture(int x0, int x1, engine::Color32 color);
    /// Has the colour checker analyse a picture.
    void SetAnswer(const engine::Texture2D& picture);

    /// How many heavy vibrations the Player's requests sent to the device.
    int HeavyVibrations();

    engine::testing::World world;
    Playfield field;
    /// A device with an effect vibrator (API level 34), installed for the test.
    std::shared_ptr<platform::vibration::FakeVibratorService> vibrator =
        std::make_shared<platform::vibration::FakeVibratorService>();
};

/// The colours agree to within float rounding of 8-bit values.
void ExpectColorNear(engine::Color actual, engine::Color expected, float tolerance = 1e-4f);
