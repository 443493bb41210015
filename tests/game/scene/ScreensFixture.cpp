/*
 * Brings the Main scene to one screen at a time and saves pictures of it. Most of the steps load
 * the scene afresh, move the game on by direct calls and then step enough frames for the
 * animations to settle, so level, language and screen size must be set before the call. A result
 * screen also needs the canvas measured before the level is cleared.
 */
#include "ScreensFixture.h"

#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/image/Texture2D.h"
#include "game/RemoteConfigFetch.h"
#include "game/effects/UIEffects.h"
#include "game/level/Game.h"
#include "game/level_select/LevelSelector.h"
#include "game/picture/ColorChecker.h"
#include "game/picture/StageMaker.h"
#include "game/scene/MainScene.h"
#include "game/text/LanguageSelector.h"
#include "paint/PaintCanvas.h"

namespace {
const std::string kShots = PIG_BINARY_DIR "/screens";
}

void ScreensFixture::SetUp() {
    engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
    std::filesystem::create_directories(kShots);
}

void ScreensFixture::Load() {
    MainScene::Register(MainSceneAssets::Shipped());
    world.engine().LoadSceneImmediately(Game::SceneName);
    StartRemoteConfigFetch();  // the cover waits for its report
    world.Step(30);  // past the start delay; the cover is down
}

int ScreensFixture::Shot(const std::string& name) {
    world.engine().SetRenderer(&renderer);
    world.Step();
    world.engine().SetRenderer(&world.renderer());
    EXPECT_TRUE(surface.SaveScreenshot(kShots + "/" + name + ".png"));
    return renderer.lastFrame().uiElements;
}

// Makes a surface of the current screen size, as the fixture's own stays 1080 x 1920. The renderer
// is a local, so the engine must be given the world's back before this returns, or it would keep a
// dangling pointer. A test that had set another renderer has to set it again.
engine::Image ScreensFixture::ShotAtScreenSize(const std::string& name) {
    engine::HeadlessSurface sized(engine::Screen::width(), engine::Screen::height());
    engine::SdlRenderer sizedRenderer(sized.renderer());
    world.engine().SetRenderer(&sizedRenderer);
    world.Step();
    world.engine().SetRenderer(&world.renderer());
    EXPECT_TRUE(sized.SaveScreenshot(kShots + "/" + name + ".png"));
    return sized.ReadPixels();
}

void ScreensFixture::MeasureCanvas() {
    auto* canvas = engine::FindObjectOfType<paint::PaintCanvas>();
    ASSERT_NE(canvas, nullptr);
    ColorChecker::Instance()->CalcMatchRate(std::make_shared<engine::Texture2D>(canvas->liveTexture()->image()));
}

// A failed ASSERT here leaves only this helper: the caller still runs on.
void ScreensFixture::PaintPerfectly() {
    auto* canvas = engine::FindObjectOfType<paint::PaintCanvas>();
    ASSERT_NE(canvas, nullptr);
    auto sprite = StageMaker::Instance()->answer->sprite;
    ASSERT_TRUE(sprite);
    auto picture = std::dynamic_pointer_cast<engine::Texture2D>(sprite->texture());
    ASSERT_TRUE(picture);
    const engine::Image& answer = picture->image();
    auto& live = const_cast<engine::Texture2D&>(*canvas->liveTexture());
    // The picture lies half a turn round from the canvas: its pixel (10, 500) lands on (501, 11).
    // Pixels with alpha under 128 are skipped and leave the canvas as it was.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            engine::Color32 c = answer.GetPixel32(x, y);
            if (c.a >= 128) live.image().SetPixel32(511 - x, 511 - y, c);
        }
    live.Apply();
    MeasureCanvas();
}

void ScreensFixture::ShowLoading() {
    // No fetch is started: the cover waits for its report.
    MainScene::Register(MainSceneAssets::Shipped());
    world.engine().LoadSceneImmediately(Game::SceneName);
}

void ScreensFixture::ShowTitle() { Load(); }

void ScreensFixture::ShowPainting() {
    Load();
    // The skip button comes in only when a rewarded video is ready, which the ads stand-in never is.
    UIEffects::Instance()->isRewardedAdLoaded = [] { return true; };
    Game& game = *Game::Instance();
    game.GameStart();
    ASSERT_TRUE(game.IsStarted);
    // Quarter-second steps, four to each second of the delay, and eight more for two seconds'
    // margin: a delay of 5 would give 28 steps, or 7 seconds.
    world.Step(static_cast<int>(UIEffects::SkipDelaySeconds * 4) + 8, 0.25);
    game.ShowDone();
    world.Step(60);  // the fades and the skip button's slide are over
}

void ScreensFixture::ShowCleared() {
    Load();
    Game& game = *Game::Instance();
    game.GameStart();
    ASSERT_TRUE(game.IsStarted);
    PaintPerfectly();
    game.GameClear();
    world.Step(150);
}

void ScreensFixture::ShowFailed() {
    Load();
    FailUnpainted();
}

void ScreensFixture::FailUnpainted() {
    Game& game = *Game::Instance();
    game.GameStart();
    ASSERT_TRUE(game.IsStarted);
    MeasureCanvas();  // blank: nothing of the picture matches
    game.GameClear();
    // Checked before the wait, so that an unexpected score is reported here and not as controls
    // missing later.
    ASSERT_LT(game.starCount(), 2);
    world.Step(150);
}

void ScreensFixture::ShowFailedWithRewardedVideo() {
    Load();
    // Set before the level fails, so the video already counts as loaded when the fail screen comes
    // up.
    UIEffects::Instance()->isRewardedAdLoaded = [] { return true; };
    FailUnpainted();
    world.Step(60);  // the skip control's slide is over
}

// The page opened follows Game::CurrentLevel: with nine icons a page, level 10 opens page 2.
void ScreensFixture::ShowLevelSelector() {
    Load();
    auto* selector = engine::FindObjectOfType<LevelSelector>();
    ASSERT_NE(selector, nullptr);
    selector->Show();
    world.Step(40);
}

void ScreensFixture::ShowLanguageSelector() {
    Load();
    auto* selector = engine::FindObjectOfType<LanguageSelector>();
    ASSERT_NE(selector, nullptr);
    selector->Show();
    world.Step(40);
}
