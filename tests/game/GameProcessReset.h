#pragma once
#include "game/level/Game.h"
#include "game/text/LangLocalizer.h"
#include "game/progress/Stars.h"
#include "game/pacing/ABTester.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/stage_system/StageScoreManager.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/user/UserDataManager.h"

namespace pigtest {

/// Process-wide game state (stores, progress, stars, language, the level, the main-thread queues) made fresh when a test
/// fixture starts and again when it ends. Declare it as the fixture's first member, so it runs
/// before the world is built and after the world is gone.
struct GameProcessReset {
    GameProcessReset() { Do(); }
    ~GameProcessReset() { Do(); }
    static void Do() {
        RestartStorages();
        Vellum::StageSystem::StageScoreManager::ResetForTesting();
        Vellum::User::UserDataManager::ResetForTesting();
        Vellum::Analytics::AnalyticsManager::ResetForTesting();
        Game::CurrentLevel = 0;
        Stars::Clear();
        LangLocalizer::Reset();
        ABTester::Instance().fetchComplete = true;
        Vellum::MainThreadActionContainer::ResetForTesting();
    }
};

}  // namespace pigtest
