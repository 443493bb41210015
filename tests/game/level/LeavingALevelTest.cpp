// Every way out of a level and what it leaves behind: which level the reloaded scene plays,
// whether an interstitial stands in the way, when the palette offer comes first, what the stage
// scores record for a failure and a skip, and what a two-star clear earns.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/testing/World.h"
#include "game/PictureFixture.h"
#include "game/SceneAssetsFixture.h"
#include "game/level/Game.h"
#include "game/picture/ColorChecker.h"
#include "game/picture/StageMaker.h"
#include "game/progress/FanManager.h"
#include "game/progress/Stars.h"
#include "game/scene/MainScene.h"
#include "game/RemoteConfigFetch.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/RecordingAdapter.h"
#include "vellum/stage_system/StageScoreManager.h"

namespace {

using Vellum::StageSystem::StageScoreManager;

// Ten pictures and three backgrounds, each told apart by its name.
const MainSceneAssets& TenPictures() {
    static const MainSceneAssets assets = [] {
        std::vector<std::string> names;
        for (int i = 1; i <= 10; ++i) names.push_back("pic_" + std::to_string(i));
        MainSceneAssets a = pigtest::AssetsOf(pigtest::PinkAndTeal(), names);
        auto texture = std::make_shared<engine::Texture2D>(4, 4);
        auto sprite = [&texture](const char* name) {
            return engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 100, name);
        };
        for (const char* bg : {"bg_a", "bg_b", "bg_c"}) a.backgrounds.push_back(sprite(bg));
        a.okStar = sprite("okStar");
        a.ngStar = sprite("ngStar");
        return a;
    }();
    return assets;
}

// The pink half painted a little off: between a clear and a perfect result.
engine::Image TwoStarCanvas() {
    pigtest::Picture off = pigtest::PinkAndTeal();
    off.Fill(32, 32, 256, 480, {90, 128, 128, 255});  // 0.65 off in red: a difference of 0.37
    return off.HalfTurnCanvas();
}

// What the ads and the palette offer were asked while the level was left, and what they answer.
struct ScriptedExits {
    bool interstitialAllowed = true;
    bool videoPays = true;
    int interstitialsShown = 0;
    int offersShown = 0;
    int videosShown = 0;
    // The ad or offer still open: the scene must wait for it.
    std::function<void()> pendingClose;
};

class LeavingALevel : public ::testing::Test {
protected:
    engine::testing::World world;
    std::shared_ptr<ScriptedExits> exits = std::make_shared<ScriptedExits>();

    void SetUp() override { engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets"); }

    Game& game() { return *Game::FindInstance(); }

    // Plays `level` with every earlier one cleared: loads it, scripts its exits and starts it.
    void Play(int level) {
        StageScoreManager::Default().SetMaxClearStageID(level - 1);
        Game::CurrentLevel = level;
        MainScene::Register(TenPictures());
        StartRemoteConfigFetch();  // the loading cover waits for its report
        world.engine().LoadSceneImmediately(Game::SceneName);
        Script(game());
        world.StepUntil([&] { return engine::Time::frameCount() >= game().canStartFrame; });
        world.Step();
        game().GameStart();
        ASSERT_TRUE(game().IsStarted);
    }
    void Script(Game& g) {
        auto e = exits;
        g.exits.canShowInterstitial = [e] { return e->interstitialAllowed; };
        g.exits.showInterstitial = [e](std::function<void()> onClosed) {
            ++e->interstitialsShown;
            e->pendingClose = std::move(onClosed);
        };
        g.exits.showRewardedVideo = [e](std::function<void()> onPaid, std::function<void()> onNotPaid) {
            ++e->videosShown;
            (e->videoPays ? onPaid : onNotPaid)();
        };
        g.exits.showUnlockSkinDialog = [e](std::function<void()> onFinish) {
            ++e->offersShown;
            e->pendingClose = std::move(onFinish);
        };
    }
    void Finish(const engine::Image& canvas) {
        ColorChecker::Instance()->CalcMatchRate(std::make_shared<engine::Texture2D>(canvas));
        game().GameClear();
        world.Step(150);  // the result screen is up
    }
    void Clear() { Finish(pigtest::PinkAndTeal().HalfTurnCanvas()); }
    void Fail() { Finish(engine::Image(512, 512, pigtest::kWhite32)); }

    // Steps a few frames and says whether the scene was loaded again (the old level flow gone).
    bool Reloaded(const engine::Ref<Game>& before) {
        world.Step(4);
        return !before;
    }
};

// Leaving the result screen: the level the next scene plays and whether an interstitial came
// first. Interstitials are always allowed here, so only the level gate decides: none while the
// next level is 2 or less.
TEST_F(LeavingALevel, EachExitReloadsTheRightLevelBehindTheInterstitialGate) {
    struct Case {
        const char* name;
        int level;
        bool clear;
        void (Game::*exit)();
        int nextLevel;
        bool interstitial;
    };
    const std::vector<Case> cases = {
        {"next after level 1", 1, true, &Game::GoToNextLevel, 2, false},
        {"next after level 2", 2, true, &Game::GoToNextLevel, 3, true},
        {"retry after clearing level 2", 2, true, &Game::Retry, 2, false},
        {"retry after clearing level 3", 3, true, &Game::Retry, 3, true},
        {"replay after failing level 2", 2, false, &Game::ReloadScene, 2, false},
        {"replay after failing level 3", 3, false, &Game::ReloadScene, 3, true},
        {"skip after failing level 2", 2, false, &Game::SkipLevel, 3, true},
        {"skip after failing level 1", 1, false, &Game::SkipLevel, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *exits = {};
        Play(c.level);
        c.clear ? Clear() : Fail();
        engine::Ref<Game> before = &game();
        (game().*c.exit)();
        if (c.interstitial) {
            EXPECT_FALSE(Reloaded(before)) << "the scene waits for the interstitial to close";
            ASSERT_TRUE(exits->pendingClose);
            exits->pendingClose();
        }
        EXPECT_TRUE(Reloaded(before));
        EXPECT_EQ(exits->interstitialsShown, c.interstitial ? 1 : 0);
        EXPECT_EQ(Game::CurrentLevel, c.nextLevel);
        EXPECT_EQ(StageMaker::Instance()->answer->sprite, TenPictures().answers[c.nextLevel - 1]);
    }
}

TEST_F(LeavingALevel, NoInterstitialWhenTheAdManagerRefuses) {
    exits->interstitialAllowed = false;
    Play(5);
    Clear();
    engine::Ref<Game> before = &game();
    game().Retry();
    EXPECT_TRUE(Reloaded(before));
    EXPECT_EQ(exits->interstitialsShown, 0);
    EXPECT_EQ(Game::CurrentLevel, 5);
}

// The palette offer stands before every fifth level, and the scene waits until it closes.
TEST_F(LeavingALevel, ThePaletteOfferComesBeforeEveryFifthLevel) {
    struct Case {
        int cleared;
        bool offer;
    };
    for (const Case c : std::vector<Case>{{3, false}, {4, true}, {5, false}, {9, true}, {10, false}}) {
        SCOPED_TRACE(c.cleared);
        *exits = {};
        exits->interstitialAllowed = false;
        Play(c.cleared);
        Clear();
        engine::Ref<Game> before = &game();
        game().GoToNextLevel();
        EXPECT_EQ(exits->offersShown, c.offer ? 1 : 0);
        if (c.offer) {
            EXPECT_FALSE(Reloaded(before)) << "the scene waits for the offer to close";
            ASSERT_TRUE(exits->pendingClose);
            exits->pendingClose();
        }
        EXPECT_TRUE(Reloaded(before));
        EXPECT_EQ(Game::CurrentLevel, c.cleared + 1);
    }
}

// A skip is a clear in the stage scores (no stars) once the video paid out, and nothing at all
// when it did not.
TEST_F(LeavingALevel, ASkipCountsOnlyWhenTheVideoPaysOut) {
    struct Case {
        bool pays;
        int level;
        int maxClear;
        bool reloaded;
        std::size_t skipEvents;
    };
    for (const Case c : std::vector<Case>{{true, 4, 3, true, 1}, {false, 3, 2, false, 0}}) {
        SCOPED_TRACE(c.pays ? "paid" : "not paid");
        *exits = {};
        exits->interstitialAllowed = false;
        exits->videoPays = c.pays;
        Play(3);
        Fail();
        const auto recorder = vellum_test::RecordingAdapter::AddToManager();
        engine::Ref<Game> before = &game();
        game().SkipLevel();
        EXPECT_EQ(exits->videosShown, 1);
        EXPECT_EQ(Reloaded(before), c.reloaded);
        EXPECT_EQ(Game::CurrentLevel, c.level);
        EXPECT_EQ(StageScoreManager::Default().MaxClearStageID(), c.maxClear);
        std::size_t skips = 0;
        for (const auto& e : recorder->RecordedEvents())
            if (e.name == "SkipLevel") ++skips;
        EXPECT_EQ(skips, c.skipEvents);
        EXPECT_EQ(Stars::GetStarCount("pic_3"), 1) << "the skip records no stars over the failure";
    }
}

// What each result records: a failure is reported to the stage scores as a finished play that
// cleared nothing; only three stars earn fans; the fail screen shows no earned star.
TEST_F(LeavingALevel, EachResultRecordsItsScoresStarsAndFans) {
    struct Case {
        const char* name;
        int level;
        engine::Image canvas;
        int stars;
        int clears;
        int fans;  // a three-star clear of level 2 gives 4, of level 3 gives 10
        int goldStarsShown;
    };
    const std::vector<Case> cases = {
        {"three stars", 2, pigtest::PinkAndTeal().HalfTurnCanvas(), 3, 1, 4, 3},
        {"two stars", 3, TwoStarCanvas(), 2, 1, 0, 2},
        {"failure", 4, engine::Image(512, 512, pigtest::kWhite32), 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int level = c.level;  // each on a stage of its own: one play each
        const int fansBefore = FanManager::CurrentFans();
        Play(level);
        Finish(c.canvas);
        ASSERT_EQ(game().starCount(), c.stars);
        const auto record = StageScoreManager::Default().GetScoreSet(level);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->playCount, 1);
        EXPECT_EQ(record->clearCount, c.clears);
        EXPECT_FALSE(record->isStartStageCalled) << "the play was reported as over";
        EXPECT_EQ(Stars::GetStarCount("pic_" + std::to_string(level)), c.stars);
        EXPECT_EQ(FanManager::CurrentFans() - fansBefore, c.fans);
        int gold = 0;
        for (const auto& star : game().stars)
            if (star && star->sprite() == game().okStar) ++gold;
        EXPECT_EQ(gold, c.goldStarsShown);
    }
}

TEST_F(LeavingALevel, EachLevelShowsItsOwnBackground) {
    struct Case {
        int level;
        const char* background;
    };
    for (const Case c : std::vector<Case>{{1, "bg_a"}, {2, "bg_b"}, {3, "bg_c"}, {4, "bg_a"}, {8, "bg_b"}}) {
        SCOPED_TRACE(c.level);
        Play(c.level);
        const auto& shown = StageMaker::Instance()->backgroundImage1->sprite();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name(), c.background);
    }
}

}  // namespace
