#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "game/effects/MixTutorial.h"
#include "game/level/Game.h"
#include "game/level_select/LevelSelector.h"
#include "game/progress/FanManager.h"
#include "game/text/LangLocalizer.h"
#include "vellum/stage_system/StageScoreManager.h"

namespace {

using Vellum::StageSystem::StageScoreManager;
using Screens = ScreensFixture;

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
    ShowLevelSelector();
    auto* selector = engine::FindObjectOfType<LevelSelector>();
    ASSERT_NE(selector, nullptr);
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
        ShowCleared();
        EXPECT_EQ(Game::Instance()->starCount(), 3);
        auto* fans = engine::FindObjectOfType<FanManager>();
        ASSERT_NE(fans, nullptr);
        EXPECT_GT(Shot(c.name), 5);
        engine::ProcessResets::RunAll();
    }
}

}  // namespace
