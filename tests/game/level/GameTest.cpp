#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/core/ProcessResets.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/World.h"
#include "game/RemoteConfigFetch.h"
#include "game/PictureFixture.h"
#include "game/SceneAssetsFixture.h"
#include "game/level/Game.h"
#include "game/pacing/ABTester.h"
#include "game/picture/ColorChecker.h"
#include "game/picture/StageMaker.h"
#include "game/progress/FanManager.h"
#include "game/progress/Stars.h"
#include "game/scene/MainScene.h"
#include "game/scene/Playfield.h"
#include "game/text/LangLocalizer.h"
#include "vellum/ads/AdManager.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/stage_system/StageScoreManager.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/ui/TopDialogsManager.h"
#include "vellum/user/UserDataManager.h"

namespace {

using Vellum::StageSystem::StageScoreManager;

// Ten pictures, pink and teal halves; the first is the mixing-tutorial picture.
const MainSceneAssets& TenPictures() {
    static const MainSceneAssets assets = [] {
        std::vector<std::string> names = {"st_haert"};
        for (int i = 2; i <= 10; ++i) names.push_back("pic_" + std::to_string(i));
        return pigtest::AssetsOf(pigtest::PinkAndTeal(), names);
    }();
    return assets;
}

const pigtest::Picture& ThePicture() { return pigtest::PinkAndTeal(); }

class GameFlow : public ::testing::Test {
protected:
    engine::testing::World world;

    void SetUp() override { engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets"); }
    /// Without the fetch the cover stays up until the test starts it.
    void Load(bool startFetch = true) {
        MainScene::Register(TenPictures());
        world.engine().LoadSceneImmediately(Game::SceneName);
        if (startFetch) StartRemoteConfigFetch();  // the cover waits for its report
    }
    Game& game() { return *Game::Instance(); }
    // Steps until the level may start and starts it.
    void StartLevel() {
        world.StepUntil([&] { return engine::Time::frameCount() >= game().canStartFrame; });
        world.Step();
        game().GameStart();
        ASSERT_TRUE(game().IsStarted);
        SettleFades();
    }
    // Lets the canvas fades of the level flow run to their end before a test checks or ends.
    void SettleFades() { world.Step(30); }
    void Score(const engine::Image& canvas) {
        ColorChecker::Instance()->CalcMatchRate(std::make_shared<engine::Texture2D>(canvas));
    }
};

TEST_F(GameFlow, FirstLaunchPlaysLevelOneWithoutMetaControls) {
    Load();
    EXPECT_EQ(Game::CurrentLevel, 1);
    EXPECT_FALSE(game().stageSelectButton->activeSelf());
    EXPECT_FALSE(game().paletteButton->activeSelf());
    EXPECT_FALSE(game().crossPlayer->IsShown());
    EXPECT_EQ(StageMaker::Instance()->answer->sprite, TenPictures().answers[0]);

    // Outlines and mask come one frame later and fade in over 0.15 s.
    EXPECT_EQ(StageMaker::Instance()->line->sprite, nullptr);
    world.Step();
    ASSERT_NE(StageMaker::Instance()->line->sprite, nullptr);
    EXPECT_EQ(ColorChecker::Instance()->Analysis().Colors().size(), 2u);
    EXPECT_LT(StageMaker::Instance()->mask->color.a, 1.0f);
    world.Step(12);
    EXPECT_EQ(StageMaker::Instance()->mask->color.a, 1.0f);
    EXPECT_EQ(game().sceneLoadCanvas->alpha(), 0.0f);  // the fetch reported at once
}

TEST_F(GameFlow, EarlyPressesAndPressesUnderTheCoverDoNothing) {
    Load(false);
    world.Step(5);
    game().GameStart();
    EXPECT_FALSE(game().IsStarted) << "within the first 15 frames";
    world.Step(30);
    game().GameStart();
    EXPECT_FALSE(game().IsStarted) << "cover still up";
    StartRemoteConfigFetch();
    world.Step(2);
    EXPECT_LE(game().sceneLoadCanvas->alpha(), 0.5f);
    game().GameStart();
    EXPECT_TRUE(game().IsStarted);
    EXPECT_EQ(StageScoreManager::Default().LastPlayStageID(), 1);
    SettleFades();
}

// The first 15 frames of a scene belong to its start-up: the level starts on the 15th frame after
// the scene was made, not one frame earlier.
TEST_F(GameFlow, TheLevelStartsFifteenFramesAfterTheSceneAndNotBefore) {
    const int madeAt = engine::Time::frameCount();
    Load();
    world.StepUntil([&] { return engine::Time::frameCount() >= madeAt + 14; });
    ASSERT_EQ(engine::Time::frameCount(), madeAt + 14);
    ASSERT_LE(game().sceneLoadCanvas->alpha(), 0.5f);
    game().GameStart();
    EXPECT_FALSE(game().IsStarted);
    world.Step();
    game().GameStart();
    EXPECT_TRUE(game().IsStarted);
    SettleFades();
}

TEST_F(GameFlow, DonePressedTwiceScoresOnce) {
    Load();
    StartLevel();
    Score(ThePicture().HalfTurnCanvas());
    game().GameClear();
    game().GameClear();
    EXPECT_EQ(game().starCount(), 3);
    EXPECT_EQ(Game::CurrentLevel, 2);
    EXPECT_EQ(StageScoreManager::Default().MaxClearStageID(), 1);
    EXPECT_EQ(Stars::GetStarCount("st_haert"), 3);
    EXPECT_EQ(FanManager::CurrentFans(), 1);
    world.Step(45);  // the result screen fades in after 0.5 s
    EXPECT_GT(game().gameClearCanvas->alpha(), 0.0f);
    EXPECT_TRUE(game().confetti->activeSelf());
    EXPECT_EQ(game().gameFailedCanvas->alpha(), 0.0f);
    SettleFades();
}

TEST_F(GameFlow, FailureStoresOneStarAndKeepsTheLevel) {
    Load();
    Stars::EarnStar(std::string("st_haert"), 3);  // an earlier, better result
    StartLevel();
    Score(engine::Image(512, 512, pigtest::kWhite32));  // nothing painted
    ASSERT_EQ(ColorChecker::Instance()->Analysis().Colors().size(), 2u);
    ASSERT_GT(ColorChecker::Instance()->TotalColorDifference(), 0.5f);
    game().GameClear();
    EXPECT_EQ(game().starCount(), 1);
    EXPECT_EQ(Stars::GetStarCount("st_haert"), 1);
    EXPECT_EQ(Game::CurrentLevel, 1);
    EXPECT_EQ(StageScoreManager::Default().MaxClearStageID(), 0);
    EXPECT_EQ(FanManager::CurrentFans(), 0);
    world.Step(20);
    EXPECT_GT(game().gameFailedCanvas->alpha(), 0.0f);
    EXPECT_EQ(game().gameClearCanvas->alpha(), 0.0f);
    SettleFades();
}

TEST_F(GameFlow, ClearDataRestartsAtLevelOne) {
    StageScoreManager::Default().SetMaxClearStageID(6);
    Game::CurrentLevel = 7;
    Load();
    Stars::EarnStar(std::string("pic_7"), 3);
    FanManager::SetCurrentFans(120);
    EXPECT_TRUE(game().stageSelectButton->activeSelf());

    game().ClearData();
    world.Step(3);  // next frame: reload; the scene is replaced at the end of that frame
    EXPECT_EQ(Game::CurrentLevel, 1);
    EXPECT_EQ(StageScoreManager::Default().MaxClearStageID(), 0);
    EXPECT_EQ(Stars::GetStarCount("pic_7"), 0);
    EXPECT_EQ(FanManager::CurrentFans(), 0);
    EXPECT_FALSE(game().stageSelectButton->activeSelf());
    EXPECT_EQ(StageMaker::Instance()->answer->sprite, TenPictures().answers[0]);
}

TEST_F(GameFlow, LevelsWrapAroundThePictureList) {
    struct Case {
        int level;
        int picture;
    };
    for (Case c : std::vector<Case>{{10, 9}, {11, 0}, {12, 1}, {21, 0}}) {
        Game::CurrentLevel = c.level;
        Load();
        EXPECT_EQ(StageMaker::Instance()->answer->sprite, TenPictures().answers[c.picture]) << c.level;
        EXPECT_EQ(StageMaker::AnswerNameOfLevel(c.level), TenPictures().answers[c.picture]->name()) << c.level;
    }
    Stars::EarnStar(12, 2);
    EXPECT_EQ(Stars::GetStarCount("pic_2"), 2);
}

// From level 2 on, a clear asks for the rate dialog two seconds later; level 1 and failures do not.
TEST_F(GameFlow, AClearFromLevelTwoOnAsksToRateTwoSecondsLater) {
    const auto rateDialogUp = [] {
        const auto& dialogs = Vellum::UI::TopDialogsManager::Instance().dialogs;
        return dialogs && dialogs->rate && dialogs->rate->activeInHierarchy();
    };
    struct Case {
        int level;
        bool paint;  // else nothing painted: a failure
        bool asks;
    };
    for (const Case& c : std::vector<Case>{{1, true, false}, {2, false, false}, {2, true, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.paint ? " cleared" : " failed"));
        Game::CurrentLevel = c.level;
        Load();
        StartLevel();
        Score(c.paint ? ThePicture().HalfTurnCanvas() : engine::Image(512, 512, pigtest::kWhite32));
        game().GameClear();
        world.Step(114);  // 1.9 s
        EXPECT_FALSE(rateDialogUp());
        world.Step(24);  // 2.3 s
        EXPECT_EQ(rateDialogUp(), c.asks);
    }
}

// Clearing the last picture (and any clear after it) says every picture is painted on the result
// screen; the next level counts on and plays the first picture again. Earlier clears and failures
// say nothing of it.
TEST_F(GameFlow, TheClearScreenSaysWhenEveryPictureIsPainted) {
    struct Case {
        int maxClear, level;
        bool paint;  // else nothing painted: a failure
        bool note;
        int nextLevel;
    };
    const std::vector<Case> cases = {
        {8, 9, true, false, 10}, {9, 10, true, true, 11},  {9, 10, false, false, 10},
        {12, 5, true, true, 6},  {20, 21, true, true, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.paint ? " cleared" : " failed"));
        StageScoreManager::Default().SetMaxClearStageID(c.maxClear);
        Game::CurrentLevel = c.level;
        Load();
        EXPECT_FALSE(game().allPaintedNote->activeSelf()) << "not while painting";
        StartLevel();
        Score(c.paint ? ThePicture().HalfTurnCanvas() : engine::Image(512, 512, pigtest::kWhite32));
        game().GameClear();
        EXPECT_EQ(game().allPaintedNote->activeSelf(), c.note);
        EXPECT_EQ(Game::AllPicturesPainted(), c.note || (!c.paint && c.maxClear >= 10));
        EXPECT_EQ(game().allPaintedText->text(), LangLocalizer::Loc("clear.all_painted"));
        EXPECT_EQ(Game::CurrentLevel, c.nextLevel);
        SettleFades();
    }
    Load();  // level 22 of ten pictures
    EXPECT_EQ(StageMaker::Instance()->answer->sprite, TenPictures().answers[1]);
}

TEST_F(GameFlow, MixTutorialOnlyWhileFewerThanThreeClears) {
    struct Case {
        int maxClear;
        int level;
        bool tutorial;
    };
    for (Case c : std::vector<Case>{{0, 1, true}, {2, 1, true}, {3, 1, false}, {0, 2, false}, {2, 11, true}}) {
        StageScoreManager::Default().SetMaxClearStageID(c.maxClear);
        Game::CurrentLevel = c.level;
        Load();
        EXPECT_EQ(StageMaker::Instance()->IsMixTutorial(), c.tutorial) << c.maxClear << " " << c.level;
    }
}

// A highest cleared stage edited to any int still gives a playable level, and playing it on
// never overflows the level number.
TEST_F(GameFlow, TamperedHighestClearStillStartsAndPlays) {
    struct Case {
        int storedMaxClear;
        int firstLevel;
    };
    for (const Case c : std::vector<Case>{{INT_MAX, INT_MAX}, {INT_MAX - 1, INT_MAX}, {INT_MIN, 1}, {-5, 1}}) {
        SCOPED_TRACE(c.storedMaxClear);
        engine::ProcessResets::RunAll();
        StageScoreManager::Default().SetMaxClearStageID(c.storedMaxClear);
        Load();
        ASSERT_EQ(Game::CurrentLevel, c.firstLevel);
        StartLevel();
        Score(ThePicture().HalfTurnCanvas());
        game().GameClear();
        EXPECT_EQ(game().starCount(), 3);
        const int next = Game::CurrentLevel;
        EXPECT_EQ(next, c.firstLevel == INT_MAX ? INT_MAX : c.firstLevel + 1);
        EXPECT_EQ(StageScoreManager::Default().MaxClearStageID(), std::max(c.storedMaxClear, c.firstLevel));
        world.Step(150);  // the result screen
        game().GoToNextLevel();
        world.Step(5);
        EXPECT_EQ(Game::CurrentLevel, next);
        EXPECT_NE(StageMaker::Instance()->answer->sprite, nullptr);
        game().Retry();
        world.Step(5);
        EXPECT_GE(Game::CurrentLevel, 0);
        SettleFades();
    }
}

// Platform callbacks reach the game through the main-thread container: queued by a worker before
// the level scene exists, they run once it starts; queued after a level reload, they still run.
TEST_F(GameFlow, WorkerCallbacksRunBeforeAndAfterALevelReload) {
    auto runs = std::make_shared<std::atomic<int>>(0);
    auto queueFromAWorker = [runs] {
        std::thread([runs] {
            Vellum::MainThreadActionContainer::AddActionOnUpdate([runs] { runs->fetch_add(1); });
        }).join();
    };
    queueFromAWorker();
    Load();
    world.StepUntil([&] { return runs->load() == 1; }, 120);
    EXPECT_EQ(runs->load(), 1) << "queued before the first scene";

    game().Retry();  // reloads at the end of the next frame
    world.Step(3);
    queueFromAWorker();
    world.StepUntil([&] { return runs->load() == 2; }, 120);
    EXPECT_EQ(runs->load(), 2) << "queued after the reload";
    SettleFades();
}

// The start-up wait is hosted by the container: the cover lifts in the frame the fetch reports; a
// reloaded level finds the fetch reported and lifts it at once.
TEST_F(GameFlow, TheCoverWaitsForTheFetchOnTheContainer) {
    Load(false);
    ASSERT_TRUE(Vellum::MainThreadActionContainer::IsInstantiated());
    world.Step(20);
    EXPECT_EQ(game().sceneLoadCanvas->alpha(), 1.0f);
    StartRemoteConfigFetch();
    world.Step();
    EXPECT_EQ(game().sceneLoadCanvas->alpha(), 0.0f);

    Load(false);
    ASSERT_TRUE(Vellum::MainThreadActionContainer::IsInstantiated());
    EXPECT_TRUE(ABTester::Instance().IsFetchComplete());
    world.Step();
    EXPECT_EQ(game().sceneLoadCanvas->alpha(), 0.0f);
    SettleFades();
}

// A run whose ad manager shows no banner: the level has the whole screen (the banner's strip is
// the screen-layout tests' concern).
void NoBanner() { Vellum::Ads::AdManager::Instance().usesBanner = false; }

// The design is laid out for the 1080 x 1920 reference: on a narrower window the level's camera
// zooms out so the design's full width stays in view; on the reference nothing changes.
TEST(GameCameraFit, TheDesignWidthStaysInViewOnNarrowWindows) {
    engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
    // Where the reference screen's left and right edges meet the playfield plane (y = 0).
    auto edgesOnThePlayfield = [](const engine::Camera& camera, float screenW, float screenH) {
        std::vector<engine::Vector3> edges;
        for (float x : {0.0f, screenW}) {
            const engine::Ray ray = camera.ScreenPointToRay({x, screenH / 2, 0});
            edges.push_back(ray.origin + ray.direction * (-ray.origin.y / ray.direction.y));
        }
        return edges;
    };
    std::vector<engine::Vector3> designEdges;
    {
        engine::testing::World reference({1080, 1920});
        NoBanner();
        MainScene::Register(TenPictures());
        reference.engine().LoadSceneImmediately(Game::SceneName);
        StartRemoteConfigFetch();  // the cover waits for its report
        designEdges = edgesOnThePlayfield(*engine::Camera::main(), 1080, 1920);
    }
    ASSERT_LT(designEdges[0].x, designEdges[1].x);

    struct Case {
        int width, height;
        bool zoomedOut;
    };
    for (const Case c : std::vector<Case>{{1080, 1920, false}, {1080, 2400, true}, {1440, 1920, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::testing::World world({c.width, c.height});
        NoBanner();
        MainScene::Register(TenPictures());
        world.engine().LoadSceneImmediately(Game::SceneName);
        StartRemoteConfigFetch();  // the cover waits for its report
        world.Step(2);
        const engine::Camera& camera = *engine::Camera::main();
        EXPECT_EQ(camera.fieldOfView > playfield::CameraFieldOfView + 0.01f, c.zoomedOut) << camera.fieldOfView;
        if (!c.zoomedOut) {
            EXPECT_FLOAT_EQ(camera.fieldOfView, playfield::CameraFieldOfView) << "never zoomed in";
        }
        const float w = static_cast<float>(c.width);
        for (const engine::Vector3& edge : designEdges) {
            const engine::Vector3 s = camera.WorldToScreenPoint(edge);
            EXPECT_GE(s.x, -0.5f) << "edge at x " << edge.x;
            EXPECT_LE(s.x, w + 0.5f) << "edge at x " << edge.x;
        }
        if (c.width == 1080) {
            // Just fits: the edges stay at the window's edges.
            EXPECT_NEAR(camera.WorldToScreenPoint(designEdges[0]).x, 0.0f, 1.0f);
            EXPECT_NEAR(camera.WorldToScreenPoint(designEdges[1]).x, w, 1.0f);
        }
    }
}

}  // namespace
