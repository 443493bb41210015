#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/image/Texture2D.h"
#include "engine/sdl/HeadlessSurface.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSession.h"
#include "engine/testing/World.h"
#include "game/picture/ColorChecker.h"
#include "game/progress/FanManager.h"
#include "game/level/Game.h"
#include "game/text/LangLocalizer.h"
#include "game/painting/Player.h"
#include "game/picture/StageMaker.h"
#include "game/progress/Stars.h"
#include "game/pacing/ABTester.h"
#include "game/scene/MainScene.h"
#include "game/level_select/LevelSelector.h"
#include "game/effects/MixTutorial.h"
#include "paint/PaintCanvas.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/stage_system/StageScoreManager.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/user/UserDataManager.h"

namespace {

using Vellum::StageSystem::StageScoreManager;

const std::string kShots = PIG_BINARY_DIR "/screens";

// The whole Main scene with the shipped art, drawn by the software renderer only on the frames a
// test photographs, so the rest of the run costs what a headless game frame costs.
class Screens : public ::testing::Test {
protected:
    engine::testing::World world;
    engine::SdlSession sdl{engine::SdlSession::Mode::Headless};
    engine::HeadlessSurface surface{1080, 1920};
    engine::SdlRenderer renderer{surface.renderer()};

    void SetUp() override {
        engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
        std::filesystem::create_directories(kShots);
    }
    void Load() {
        MainScene::Register(MainSceneAssets::Shipped());
        world.engine().LoadSceneImmediately(Game::SceneName);
        world.Step(30);  // past the start delay; the cover is down
    }
    // Draws one frame and saves it; returns how many UI elements it drew.
    int Shot(const std::string& name) {
        world.engine().SetRenderer(&renderer);
        world.Step();
        world.engine().SetRenderer(&world.renderer());
        EXPECT_TRUE(surface.SaveScreenshot(kShots + "/" + name + ".png"));
        return renderer.lastFrame().uiElements;
    }
    // What a perfect painting leaves on the canvas: each picture pixel under its canvas pixel.
    void PaintPerfectly() {
        auto* canvas = engine::FindObjectOfType<paint::PaintCanvas>();
        ASSERT_NE(canvas, nullptr);
        auto sprite = StageMaker::Instance()->answer->sprite;
        ASSERT_TRUE(sprite);
        auto picture = std::dynamic_pointer_cast<engine::Texture2D>(sprite->texture());
        ASSERT_TRUE(picture);
        const engine::Image& answer = picture->image();
        auto& live = const_cast<engine::Texture2D&>(*canvas->liveTexture());
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                engine::Color32 c = answer.GetPixel32(x, y);
                if (c.a >= 128) live.image().SetPixel32(511 - x, 511 - y, c);
            }
        live.Apply();
        ColorChecker::Instance()->CalcMatchRate(std::make_shared<engine::Texture2D>(live.image()));
    }
};

TEST_F(Screens, TitleWithTheMixingTutorialOnLevel1) {
    Load();
    auto* tutorial = engine::FindObjectOfType<MixTutorial>();
    ASSERT_NE(tutorial, nullptr) << "level 1 teaches mixing";
    world.Step(40);
    EXPECT_GT(Shot("title_tutorial_en"), 5);
}

TEST_F(Screens, LevelSelectorInEnglish) {
    StageScoreManager::Default().SetMaxClearStageID(9);
    Game::CurrentLevel = 10;
    Load();
    auto* selector = engine::FindObjectOfType<LevelSelector>();
    ASSERT_NE(selector, nullptr);
    selector->Show();
    world.Step(40);
    EXPECT_EQ(selector->currentPage, 2);
    EXPECT_EQ(selector->visibleIcons.size(), 9u);
    EXPECT_GT(Shot("level_selector_en"), 20);
}

TEST_F(Screens, ResultScreenInJapaneseAndChinese) {
    struct Case {
        const char* code;
        const char* name;
    };
    for (const Case& c : {Case{"ja", "result_ja"}, Case{"zh", "result_zh"}}) {
        SCOPED_TRACE(c.code);
        LangLocalizer::SetRunLanguage(*LangLocalizer::LanguageOfCode(c.code));
        Game::CurrentLevel = 2;
        Load();
        Game& game = *Game::Instance();
        game.GameStart();
        ASSERT_TRUE(game.IsStarted);
        PaintPerfectly();
        game.GameClear();
        world.Step(150);
        EXPECT_EQ(game.starCount(), 3);
        auto* fans = engine::FindObjectOfType<FanManager>();
        ASSERT_NE(fans, nullptr);
        EXPECT_GT(Shot(c.name), 5);
        engine::ProcessResets::RunAll();
    }
}

}  // namespace
