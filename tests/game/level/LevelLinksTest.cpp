// The level flow and the painting reach each other as the Main scene's singletons: a press on an
// ink starts the level, the stroke that takes the painting past 90 % brings up Done, and a game
// run names the calls its scene leaves unwired.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/testing/World.h"
#include "engine/ui/EventSystem.h"
#include "game/RemoteConfigFetch.h"
#include "game/PictureFixture.h"
#include "game/SceneAssetsFixture.h"
#include "game/level/Game.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"
#include "game/scene/MainScene.h"
#include "game/scene/Playfield.h"

namespace {

const MainSceneAssets& OnePicture() {
    static const MainSceneAssets assets = pigtest::AssetsOf(pigtest::PinkAndTeal(), {"pic_1"});
    return assets;
}

engine::Vector2 ScreenOf(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

class LevelLinks : public ::testing::Test {
protected:
    // The world resets process-wide state when it is made and when it goes.
    engine::testing::World world;

    void SetUp() override {
        engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
        MainScene::Register(OnePicture());
        world.engine().LoadSceneImmediately(Game::SceneName);
        StartRemoteConfigFetch();  // the cover waits for its report
        // Past the start delay, with the cover down.
        world.StepUntil([] { return engine::Time::frameCount() > Game::FindInstance()->canStartFrame; });
    }
    Game& game() { return *Game::FindInstance(); }
    Player& player() { return *Player::FindInstance(); }
    engine::Vector2 Red() { return ScreenOf(player().inkSet()->redObj->transform().position()); }
};

TEST_F(LevelLinks, ATapOnAnInkStartsTheLevel) {
    ASSERT_FALSE(game().IsStarted);
    world.Tap(Red());
    EXPECT_TRUE(game().IsStarted);
}

TEST_F(LevelLinks, TheStrokeThatTakesThePaintingPastNinetyPercentBringsUpDone) {
    world.Tap(Red());
    world.Step(31);  // past the half-second throttle of the tap's own check
    ASSERT_EQ(game().doneCanvas->alpha(), 0.0f);

    // Everything but the stroke is painted already.
    auto* canvas = engine::FindObjectOfType<paint::PaintCanvas>();
    ASSERT_NE(canvas, nullptr);
    engine::Texture2D& live = *canvas->liveTexture();
    live.image() = pigtest::Picture(pigtest::kPink).image;
    live.Apply();
    world.Step(2);
    EXPECT_EQ(game().doneCanvas->alpha(), 0.0f) << "only a stroke asks for a check";

    const engine::Vector2 onCanvas = ScreenOf(playfield::CanvasCenter) - engine::Vector2{0.0f, player().paintLift()};
    ASSERT_FALSE(engine::EventSystem::IsPointerOverUI(onCanvas));
    world.Tap(onCanvas);
    world.Step(10);
    EXPECT_GT(game().doneCanvas->alpha(), 0.0f);
}

// A game run of the real scene leaves no call of its controllers unwired (a test run would stay
// quiet about partial scenes whatever they lack, so this must be a game run).
TEST(LevelLinksOfAGameRun, EveryCallIsWired) {
    engine::testing::World world({.testRun = false});
    engine::LogCapture log(engine::LogLevel::Debug);
    engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
    MainScene::Register(OnePicture());
    world.engine().LoadSceneImmediately(Game::SceneName);
    StartRemoteConfigFetch();  // the cover waits for its report
    world.Step(2);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("not wired"), std::string::npos) << line.text;
}

}  // namespace
