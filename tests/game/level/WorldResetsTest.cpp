// engine::testing::World runs every process reset when it goes and when it is made, so what one
// test leaves in the process statics never reaches the next.
#include <string_view>

#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "game/level/Game.h"
#include "game/pacing/ABTester.h"
#include "vellum/common/AutoCreateSingletonBehaviour.h"
#include "vellum/common/SingletonBehaviour.h"
#include "vellum/user/UserDataManager.h"

namespace {

using Vellum::User::UserDataManager;

// Scene singletons of both kinds. The test keeps an instance alive outside any scene, so only
// the reset, not the object's destruction, can make the static pointer let go of it.
class LevelController : public Vellum::AutoCreateSingletonBehaviour<LevelController> {
public:
    static constexpr std::string_view TypeName = "LevelController";
};
class SoundService : public Vellum::SingletonBehaviour<SoundService> {
public:
    static constexpr std::string_view TypeName = "SoundService";
};

TEST(WorldResets, WhatATestLeftIsGoneWhenItsWorldGoes) {
    LevelController controller;
    SoundService sound;
    {
        engine::testing::World world;
        Game::CurrentLevel = 7;
        UserDataManager::Instance().IncrementGamePlayCount(true, 3);
        LevelController::SetInstance(&controller);
        ASSERT_TRUE(sound.CheckInstance());
        ASSERT_TRUE(LevelController::Exists());
        ASSERT_TRUE(SoundService::IsInstantiated());
    }
    EXPECT_EQ(Game::CurrentLevel, 0);
    EXPECT_FALSE(UserDataManager::IsInstantiated());
    EXPECT_FALSE(LevelController::Exists());
    EXPECT_FALSE(SoundService::IsInstantiated());
    // The user data is stored now: the next world's fresh folder holds none of it.
    engine::testing::World next;
    EXPECT_EQ(UserDataManager::Instance().GetTotalGames(), 0);
}

// A test without a world of its own leaves state behind; the next world starts without it.
TEST(WorldResets, AWorldStartsCleanWhateverRanBefore) {
    Game::CurrentLevel = 5;
    ABTester::Instance().isDummy = true;
    ABTester::Instance().StartFetchAsync();
    UserDataManager::Instance().IncrementContinueCount(2);

    engine::testing::World world;
    EXPECT_EQ(Game::CurrentLevel, 0);
    EXPECT_FALSE(ABTester::Instance().isDummy);
    EXPECT_FALSE(ABTester::Instance().IsFetchComplete());
    EXPECT_EQ(UserDataManager::Instance().GetTotalContinues(), 0);
}

}  // namespace
