// Stars and fans are on disk the moment a level is cleared: a restart finds them, and so does
// one after the game was killed right after the clear.
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/io/TempFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/World.h"
#include "game/RemoteConfigFetch.h"
#include "game/PictureFixture.h"
#include "game/SceneAssetsFixture.h"
#include "game/level/Game.h"
#include "game/picture/ColorChecker.h"
#include "game/progress/FanManager.h"
#include "game/progress/Stars.h"
#include "game/scene/MainScene.h"

namespace {

// Three levels with the same picture under three names.
const MainSceneAssets& ThreePictures() {
    static const MainSceneAssets assets = pigtest::AssetsOf(pigtest::PinkAndTeal(), {"st_haert", "pic_2", "pic_3"});
    return assets;
}

// Fans of a three-star clear of levels 1, 2 and 3 (fixed for the first levels).
constexpr int kFansOfThreeClears = 1 + 4 + 10;

// One data folder that outlives the game processes played on it, as the player's folder does.
class ProgressOnDisk : public ::testing::Test {
protected:
    engine::testhelp::TempFolder data;
    std::unique_ptr<engine::testing::World> world;

    void SetUp() override { engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets"); }
    void TearDown() override { world.reset(); }

    // What a new process does before its first scene: nothing in memory (the worlds' process
    // resets), the files read again.
    void StartProcess() {
        world.reset();
        world = std::make_unique<engine::testing::World>(engine::testing::World::Def{1080, 1920, false});
        engine::Application::SetPersistentDataPath(data.path().string());
        engine::PlayerPrefs::Open(data.File("prefs.json"));
        MainScene::Register(ThreePictures());
    }

    // Plays levels 1 to 3, each painted exactly, so each clear earns three stars.
    void ClearThreeLevels() {
        for (int level = 1; level <= 3; ++level) {
            Game::CurrentLevel = level;
            world->engine().LoadSceneImmediately(Game::SceneName);
            StartRemoteConfigFetch();  // the cover waits for its report
            Game& game = *Game::Instance();
            world->StepUntil([&] { return engine::Time::frameCount() >= game.canStartFrame; });
            world->Step();
            game.GameStart();
            ASSERT_TRUE(game.IsStarted);
            world->Step(30);
            ColorChecker::Instance()->CalcMatchRate(std::make_shared<engine::Texture2D>(pigtest::PinkAndTeal().HalfTurnCanvas()));
            game.GameClear();
            ASSERT_EQ(game.starCount(), 3) << "level " << level;
        }
    }

    void ExpectThreeClearsRemembered() {
        world->engine().LoadSceneImmediately(Game::SceneName);  // loads the stars table
        StartRemoteConfigFetch();  // the cover waits for its report
        for (const char* name : {"st_haert", "pic_2", "pic_3"}) EXPECT_EQ(Stars::GetStarCount(name), 3) << name;
        EXPECT_EQ(FanManager::CurrentFans(), kFansOfThreeClears);
    }
};

TEST_F(ProgressOnDisk, ARestartFindsTheStarsAndFansOfEveryClear) {
    StartProcess();
    ClearThreeLevels();
    StartProcess();
    ExpectThreeClearsRemembered();
}

TEST_F(ProgressOnDisk, AGameKilledRightAfterItsClearsLosesNothing) {
    int cleared[2];
    ASSERT_EQ(::pipe(cleared), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(cleared[0]);
        StartProcess();
        ClearThreeLevels();
        const char done = testing::Test::HasFailure() ? 'f' : 'c';
        if (::write(cleared[1], &done, 1) != 1) ::_exit(2);
        // No shutdown of any kind: the parent's SIGKILL ends this process here.
        for (;;) ::pause();
    }
    ::close(cleared[1]);
    char done = 0;
    ASSERT_EQ(::read(cleared[0], &done, 1), 1) << "the child died before it had cleared the levels";
    ::close(cleared[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(done, 'c') << "the child's levels did not clear with three stars";

    StartProcess();
    ExpectThreeClearsRemembered();
}

}  // namespace
