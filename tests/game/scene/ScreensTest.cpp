#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "ControlRects.h"
#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessResets.h"
#include "game/RemoteConfigFetch.h"
#include "game/effects/MixTutorial.h"
#include "game/level/Game.h"
#include "game/level_select/LevelIcon.h"
#include "game/level_select/LevelSelector.h"
#include "game/progress/FanManager.h"
#include "game/scene/MainScene.h"
#include "game/text/LangLocalizer.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/ui/BannerBackground.h"
#include "vellum/ads/ui/PreAdsDialog.h"
#include "vellum/ui/LocalizationManager.h"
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

// Clearing the last picture: the result screen and then the selector say every picture is painted,
// in each language, and the selector opens on the first picture, which the next level plays again.
TEST_F(Screens, AfterTheLastPictureBothScreensSayEveryPictureIsPainted) {
    const int pictures = static_cast<int>(MainSceneAssets::Shipped().answers.size());
    for (const char* code : {"en", "ja", "zh"}) {
        SCOPED_TRACE(code);
        LangLocalizer::SetRunLanguage(*LangLocalizer::LanguageOfCode(code));
        StageScoreManager::Default().SetMaxClearStageID(pictures - 1);
        Game::CurrentLevel = pictures;
        ShowCleared();
        Game& game = *Game::Instance();
        ASSERT_EQ(game.starCount(), 3);
        EXPECT_TRUE(game.allPaintedNote->activeInHierarchy());
        EXPECT_EQ(game.allPaintedText->text(), LangLocalizer::Loc("clear.all_painted"));
        EXPECT_EQ(Game::CurrentLevel, pictures + 1);
        EXPECT_GT(Shot(std::string("result_all_painted_") + code), 5);

        auto* selector = engine::FindObjectOfType<LevelSelector>();
        ASSERT_NE(selector, nullptr);
        selector->Show();
        world.Step(40);
        EXPECT_EQ(selector->currentPage, 1);
        EXPECT_TRUE(selector->allPaintedText->gameObject()->activeInHierarchy());
        EXPECT_EQ(selector->allPaintedText->text(), LangLocalizer::Loc("levels.all_painted"));
        EXPECT_GT(Shot(std::string("level_selector_all_painted_") + code), 20);
        engine::ProcessResets::RunAll();
    }
}

// Sixty levels (the shipped pictures, repeated when there are fewer): the pager reaches the seventh
// page, whose six icons show their own pictures, the locked ones as dark silhouettes.
TEST_F(Screens, SixtyLevelsPageThroughToTheLastPage) {
    static const MainSceneAssets sixty = [] {
        MainSceneAssets a = MainSceneAssets::Shipped();
        for (std::size_t i = 0; a.answers.size() < 60; ++i) a.answers.push_back(a.answers[i]);
        a.answers.resize(60);
        return a;
    }();
    StageScoreManager::Default().SetMaxClearStageID(56);
    Game::CurrentLevel = 57;
    MainScene::Register(sixty);
    world.engine().LoadSceneImmediately(Game::SceneName);
    StartRemoteConfigFetch();  // the cover waits for its report
    world.Step(30);
    auto* selector = engine::FindObjectOfType<LevelSelector>();
    ASSERT_NE(selector, nullptr);
    selector->Show();
    world.Step(40);
    EXPECT_EQ(selector->currentPage, 7);
    EXPECT_EQ(selector->maxPage, 7);
    ASSERT_EQ(selector->visibleIcons.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        auto* icon = selector->visibleIcons[i]->GetComponent<LevelIcon>();
        EXPECT_EQ(icon->levelImage->sprite()->name(), sixty.answers[54 + i]->name());
        EXPECT_EQ(icon->levelImage->color(), 55 + i <= 57 ? engine::Color::white() : LevelIcon::DisableImageColor);
    }
    EXPECT_GT(Shot("level_selector_sixty_last_page_en"), 20);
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

// Every thumbnail of the selector is drawn, at sizes where the software renderer once dropped
// one: a picture's rect holds more than its frame's colour.
TEST_F(Screens, EveryLevelThumbnailIsDrawnAtSmallAndLandscapeSizes) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{360, 640}, Size{900, 700}, Size{700, 900}}) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        engine::ProcessResets::RunAll();
        world.engine().SetScreenSize(size.width, size.height);
        StageScoreManager::Default().SetMaxClearStageID(9);
        Game::CurrentLevel = 10;
        ShowLevelSelector();
        const engine::Image shot = ShotAtScreenSize("thumbnails_" + name);
        const auto pictures = pigtest::ShownControls("LevelSelectCanvas", "Picture");
        ASSERT_EQ(pictures.size(), 9u);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const engine::Rect& r = pictures[i].screenRect;
            // The frame's colour is what lies at the rect's corner, where no picture reaches.
            const engine::Color32 frame = shot.GetPixel32(static_cast<int>(r.xMin()) + 1, static_cast<int>(r.yMin()) + 1);
            int drawn = 0, all = 0;
            for (int y = static_cast<int>(r.yMin()) + 1; y < static_cast<int>(r.yMax()) - 1; ++y)
                for (int x = static_cast<int>(r.xMin()) + 1; x < static_cast<int>(r.xMax()) - 1; ++x) {
                    const engine::Color32 c = shot.GetPixel32(x, y);
                    drawn += std::abs(c.r - frame.r) + std::abs(c.g - frame.g) + std::abs(c.b - frame.b) > 24;
                    ++all;
                }
            EXPECT_GT(drawn, all / 10) << "icon " << i + 1 << " at " << pigtest::Describe(r) << " shows no picture";
        }
    }
}

}  // namespace

namespace {

// The pre-ad notice over a level with the banner's strip and its backdrop at the bottom, in the
// framework's three languages of the game: the notice's card, text and gauge are drawn.
TEST_F(Screens, PreAdNoticeOverALevelWithTheBannerBackdrop) {
    StageScoreManager::Default().SetMaxClearStageID(4);
    Game::CurrentLevel = 5;
    auto& ads = Vellum::Ads::AdManager::Instance();  // running before the level is laid out
    Load();
    ads.GetBannerBackground()->Show({0.98f, 0.93f, 0.84f, 1.0f});
    Vellum::Ads::PreAdsDialog* notice = ads.GetPreAdsDialog();
    ASSERT_NE(notice, nullptr);
    const int withoutNotice = Shot("banner_backdrop_level");
    for (const char* lang : {"en", "ja", "zh-Hans"}) {
        Vellum::UI::LocalizationManager::Instance().SetSelectedLanguage(lang);
        notice->Show();
        world.Step(40);  // the icon has landed, the gauge is most of the way
        EXPECT_FALSE(notice->message->text().empty());
        EXPECT_GT(Shot(std::string("preads_notice_") + lang), withoutNotice + 3) << lang;
        notice->HideAll();
        world.Step();
    }
}

}  // namespace
