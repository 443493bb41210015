#include "PlayerFixture.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/random/Random.h"
#include "game/painting/Player.h"
#include "game/picture/ColorChecker.h"
#include "vellum/vibration/VibrationEffect.h"
#include "vellum/vibration/VibratorService.h"

void PlayerFixture::SetUp() {
    Vellum::Vibration::VibratorService::Install(vibrator);
    engine::Random::InitState(7);
    PlayfieldDef def;
    def.loadArt = false;
    field = BuildPlayfield(def);
    world.Step();  // Start: the player finds its canvas and lays out the inks
}

void PlayerFixture::TearDown() { Vellum::Vibration::VibratorService::Install(nullptr); }

engine::Vector2 PlayerFixture::Screen(engine::Vector3 world) const {
    const engine::Vector3 s = field.camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

engine::Vector2 PlayerFixture::ScreenOfBlob(const engine::GameObject& blob) const {
    return Screen(blob.transform().position());
}

engine::Vector2 PlayerFixture::FingerForPicturePixel(int x, int y) const {
    // The outline and target picture lie unturned over the canvas, 512 px across CanvasScale × 5.12 units.
    const float unitsPerPixel = 5.12f * playfield::CanvasScale / 512.0f;
    const engine::Vector3 at =
        playfield::CanvasCenter + engine::Vector3{(static_cast<float>(x) + 0.5f - 256.0f) * unitsPerPixel, 0.0f,
                                                  (static_cast<float>(y) + 0.5f - 256.0f) * unitsPerPixel};
    // A fifteenth of the screen height, worked out here and not read back from the player, so
    // that a wrong lift moves the paint away from where the tests look for it.
    return Screen(at) - engine::Vector2{0.0f, static_cast<float>(engine::Screen::height()) / 15.0f};
}

engine::Vector2 PlayerFixture::PointerForPicturePixel(int x, int y) const {
    return FingerForPicturePixel(x, y) + engine::Vector2{0.0f, static_cast<float>(engine::Screen::height()) / 15.0f};
}

void PlayerFixture::Stroke(engine::Vector2 from, engine::Vector2 to, int steps) {
    world.Press(from);
    world.Step(12);  // 0.2 s: past the fresh-press wait, the ring is full
    for (int i = 1; i <= steps; ++i) {
        world.Move(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        world.Step();
    }
    world.Release(to);
    world.Step();
}

std::shared_ptr<engine::Texture2D> PlayerFixture::SquarePicture(int x0, int x1, engine::Color32 color) {
    engine::Image image(512, 512, engine::Color32{0, 0, 0, 0});
    for (int y = x0; y < x1; ++y)
        for (int x = x0; x < x1; ++x) image.SetPixel32(x, y, color);
    return std::make_shared<engine::Texture2D>(std::move(image), "square");
}

void PlayerFixture::SetAnswer(const engine::Texture2D& picture) { ColorChecker::Instance()->SetAnswer(picture); }

void ExpectColorNear(engine::Color actual, engine::Color expected, float tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

int PlayerFixture::HeavyVibrations() {
    using platform::vibration::FakeVibratorService;
    using namespace Vellum::Vibration;
    // A heavy impact on an effect vibrator: a 40 ms one-shot at amplitude 45, as media.
    const auto heavy = FakeVibratorService::Call::Effect(VibrationEffect::CreateOneShot(40, 45),
                                                         VibrationAttributes{VibrationAttributes::UsageMedia});
    const auto calls = vibrator->calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), heavy));
}
