// The controls around a level, in the real Main scene: the back key closes the topmost thing open
// before it asks to quit, the progress reset asks first, and the zoom lesson's card lets the
// press that dismisses it through and lies under the panels.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/PictureFixture.h"
#include "game/SceneAssetsFixture.h"
#include "game/RemoteConfigFetch.h"
#include "game/effects/DestroyCanvas.h"
#include "game/level/BackKey.h"
#include "game/level/ClearDataDialog.h"
#include "game/level/Game.h"
#include "game/level_select/LevelSelector.h"
#include "game/pacing/AndroidBackButton.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"
#include "game/progress/Stars.h"
#include "game/scene/MainScene.h"
#include "game/text/LanguageSelector.h"
#include "vellum/stage_system/StageScoreManager.h"

namespace {

using Vellum::StageSystem::StageScoreManager;

const MainSceneAssets& FivePictures() {
    static const MainSceneAssets assets = [] {
        std::vector<std::string> names;
        for (int i = 1; i <= 5; ++i) names.push_back("pic_" + std::to_string(i));
        return pigtest::AssetsOf(pigtest::PinkAndTeal(), names);
    }();
    return assets;
}

class MetaControls : public ::testing::Test {
protected:
    engine::testing::World world;

    void SetUp() override { engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets"); }
    // Level `level` after clearing every one before it, past the start delay.
    void Load(int level) {
        StageScoreManager::Default().SetMaxClearStageID(level - 1);
        Game::CurrentLevel = level;
        MainScene::Register(FivePictures());
        StartRemoteConfigFetch();  // the loading cover waits for its report
        world.engine().LoadSceneImmediately(Game::SceneName);
        world.StepUntil([] { return engine::Time::frameCount() > Game::FindInstance()->canStartFrame; });
        world.Step(20);  // fades over
    }
    void Escape() {
        world.input().KeyDown(engine::KeyCode::Escape);
        world.Step();
        world.input().KeyUp(engine::KeyCode::Escape);
        world.Step(20);
    }
    static void Press(const char* name) {
        engine::GameObject* g = engine::Find(name);
        ASSERT_NE(g, nullptr) << name;
        g->GetComponent<engine::Button>()->onClick.Invoke();
    }
    template <class T>
    static T& Only() {
        T* found = engine::FindObjectOfType<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The open lesson cards (pinch tutorial copies not yet dismissed).
    static int OpenCards() {
        int open = 0;
        for (DestroyCanvas* card : engine::FindObjectsOfType<DestroyCanvas>())
            if (card->gameObject()->activeInHierarchy() && !card->dismissed()) ++open;
        return open;
    }
};

// Everything open at once, topmost last: each press of the back key closes one thing, from the
// top down; only the press after the last asks to quit.
TEST_F(MetaControls, TheBackKeyClosesTheTopmostThingFirstAndOnlyThenAsksToQuit) {
    Load(4);  // the zoom lesson's card is up
    ASSERT_EQ(OpenCards(), 1);
    int quitAsked = 0;
    Only<BackKey>().askToQuit = [&quitAsked] { ++quitAsked; };
    Only<LevelSelector>().Show();
    Only<LanguageSelector>().Show();
    Press("button_reset");
    world.Step(20);
    ASSERT_TRUE(Only<ClearDataDialog>().IsShown());

    struct After {
        bool dialog, languages, levels;
        int cards, quits;
    };
    const std::vector<After> presses = {
        {false, true, true, 1, 0}, {false, false, true, 1, 0}, {false, false, false, 1, 0},
        {false, false, false, 0, 0}, {false, false, false, 0, 1}, {false, false, false, 0, 2},
    };
    for (std::size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i + 1));
        Escape();
        EXPECT_EQ(Only<ClearDataDialog>().IsShown(), presses[i].dialog);
        EXPECT_EQ(Only<LanguageSelector>().IsShown(), presses[i].languages);
        EXPECT_EQ(Only<LevelSelector>().IsShown(), presses[i].levels);
        EXPECT_EQ(OpenCards(), presses[i].cards);
        EXPECT_EQ(quitAsked, presses[i].quits);
    }
}

TEST_F(MetaControls, TheProgressResetErasesOnlyWhenConfirmed) {
    Load(5);
    Stars::EarnStar(std::string("pic_2"), 3);
    Only<LanguageSelector>().Show();
    Press("button_reset");
    EXPECT_TRUE(Only<ClearDataDialog>().IsShown());
    world.Step(5);
    EXPECT_EQ(StageScoreManager::Default().MaxClearStageID(), 4) << "asking erases nothing";

    Press("button_reset_no");
    world.Step(5);
    EXPECT_FALSE(Only<ClearDataDialog>().IsShown());
    EXPECT_EQ(StageScoreManager::Default().MaxClearStageID(), 4);
    EXPECT_EQ(Stars::GetStarCount("pic_2"), 3);

    Press("button_reset");
    Press("button_reset_yes");
    world.Step(5);  // the scene reloads
    EXPECT_EQ(StageScoreManager::Default().MaxClearStageID(), 0);
    EXPECT_EQ(Stars::GetStarCount("pic_2"), 0);
    EXPECT_EQ(Game::CurrentLevel, 1);
    EXPECT_FALSE(Only<ClearDataDialog>().IsShown());
}

// The zoom lesson's card only informs: it catches no press, and the first press on the level
// both starts it and puts the card away. And it lies under the panels, which open over it.
TEST_F(MetaControls, TheZoomCardLetsTheFirstPressThroughAndLiesUnderThePanels) {
    Load(4);
    ASSERT_EQ(OpenCards(), 1);
    const engine::GameObject* card = engine::Find("TapToClose");
    ASSERT_NE(card, nullptr);
    const engine::Rect r = card->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_TRUE(engine::EventSystem::RaycastAll({r.x + r.width * 0.5f, r.y + r.height * 0.5f}).empty())
        << "the card catches presses meant for the canvas under it";

    const engine::Vector3 red = Player::FindInstance()->inkSet()->redObj->transform().position();
    const engine::Vector3 onScreen = engine::Camera::main()->WorldToScreenPoint(red);
    world.Tap({onScreen.x, onScreen.y});
    EXPECT_TRUE(Game::FindInstance()->IsStarted) << "the press reached the level";
    world.Step(20);
    EXPECT_EQ(OpenCards(), 0);

    const int lessons = engine::Find("TopCanvas")->transform().GetSiblingIndex();
    for (const char* panel : {"LevelSelectCanvas", "LanguageCanvas", "ClearDataCanvas"})
        EXPECT_LT(lessons, engine::Find(panel)->transform().GetSiblingIndex()) << panel << " draws over the lessons";
}

// The cross-promotion card sits by the canvas's top-right corner, where the panels keep their
// close control: drawn over a panel it hid that control and took its presses.
TEST_F(MetaControls, TheCrossPromotionCardLiesUnderEveryPanelAndOffer) {
    Load(2);
    const engine::GameObject* card = engine::Find("CrossPromotion");
    ASSERT_NE(card, nullptr);
    for (const char* panel :
         {"LevelSelectCanvas", "LanguageCanvas", "ClearDataCanvas", "SkinSelectCanvas", "UnlockSkinCanvas"}) {
        const engine::GameObject* over = engine::Find(panel);
        ASSERT_NE(over, nullptr) << panel;
        ASSERT_EQ(over->transform().parent(), card->transform().parent()) << panel;
        EXPECT_LT(card->transform().GetSiblingIndex(), over->transform().GetSiblingIndex())
            << "the card draws over " << panel;
    }
}

}  // namespace

namespace {

// In the level the back key is read once: a press that closes a panel asks nothing more; with
// nothing open a press opens the one quit dialog, and a further press opens none.
TEST_F(MetaControls, EscapeReachesTheQuitDialogOnlyPastTheOpenPanels) {
    Load(2);
    ASSERT_EQ(OpenCards(), 0);
    int shown = 0;
    Only<AndroidBackButton>().showAlert = [&shown](const AndroidBackButton::Alert&) { ++shown; };
    Only<LevelSelector>().Show();
    world.Step(40);
    Escape();
    EXPECT_FALSE(Only<LevelSelector>().IsShown());
    EXPECT_EQ(shown, 0) << "the press that closed the selector is not also a quit";
    Escape();
    EXPECT_EQ(shown, 1);
    Escape();
    EXPECT_EQ(shown, 1) << "a second press while it shows opens no second dialog";
}

}  // namespace
