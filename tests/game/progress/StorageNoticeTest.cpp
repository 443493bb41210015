// The notice that progress is not being saved: up while a stored file fails to be written, in the
// player's language, gone once saves work again; the game plays on either way.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/StorageHealth.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/World.h"
#include "game/RemoteConfigFetch.h"
#include "game/effects/StorageNotice.h"
#include "game/level/Game.h"
#include "game/progress/FanManager.h"
#include "game/progress/Stars.h"
#include "game/scene/MainScene.h"
#include "game/text/LangLocalizer.h"

namespace {

class StorageNoticeTest : public ::testing::Test {
protected:
    engine::testing::World world;
    engine::LogCapture expectedErrors{engine::LogLevel::Error};  // the failing saves are the point

    void SetUp() override { engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets"); }
    StorageNotice& Load() {
        MainScene::Register(MainSceneAssets::Shipped());
        world.engine().LoadSceneImmediately(Game::SceneName);
        StartRemoteConfigFetch();  // the cover waits for its report
        world.Step();
        StorageNotice* notice = engine::FindObjectOfType<StorageNotice>();
        EXPECT_NE(notice, nullptr);
        return *notice;
    }
};

TEST_F(StorageNoticeTest, ShownWhileThePreferenceFileCannotBeWrittenAndGoneOnceItCan) {
    // A file where the preference file's folder should be: every save fails.
    const std::string blocker = world.dataDirectory() + "/blocked";
    std::ofstream(blocker) << "not a folder";
    engine::PlayerPrefs::Open(blocker + "/prefs.json");
    LangLocalizer::SetRunLanguage(LangLocalizer::English);
    StorageNotice& notice = Load();
    EXPECT_FALSE(notice.Showing());

    Stars::EarnStar(std::string("st_haert"), 3);
    world.Step();
    ASSERT_TRUE(notice.Showing());
    EXPECT_EQ(notice.text->text(), "Progress can't be saved right now");
    world.Step(120);  // the level goes on underneath
    EXPECT_TRUE(notice.Showing());

    // The folder can be made now: the next change writes everything memory kept.
    std::filesystem::remove(blocker);
    FanManager::SetCurrentFans(7);
    world.Step();
    EXPECT_FALSE(notice.Showing());
    engine::PlayerPrefs::Open(blocker + "/prefs.json");
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(Stars::Key)), "st_haert:3");
    EXPECT_EQ(FanManager::CurrentFans(), 7);
}

TEST_F(StorageNoticeTest, SpeaksEachLanguageOfTheGame) {
    struct Case {
        int language;
        const char* text;
    };
    const std::vector<Case> cases = {
        {LangLocalizer::English, "Progress can't be saved right now"},
        {LangLocalizer::Japanese, "今は進行状況を保存できません"},
        {LangLocalizer::Chinese, "目前无法保存进度"},
    };
    StorageNotice& notice = Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LangLocalizer::SetRunLanguage(c.language);
        engine::StorageHealth::WriteFailed("/somewhere/store", "disk full");
        world.Step();
        ASSERT_TRUE(notice.Showing());
        EXPECT_EQ(notice.text->text(), c.text);
        engine::StorageHealth::WriteSucceeded("/somewhere/store");
        world.Step();
        EXPECT_FALSE(notice.Showing());
    }
}

}  // namespace
