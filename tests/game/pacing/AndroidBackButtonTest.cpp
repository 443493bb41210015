/*
 * Drives the back button component through its quit dialog, from the key press to the request to
 * quit. Most tests replace the dialog with a hook that records each alert, then answer by calling
 * the recorded listeners; the last one clicks the real panel's buttons. NO frees the component to
 * open another dialog, while YES raises a flag that the next frame turns into a quit request.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "game/pacing/AndroidBackButton.h"

namespace {

// The dialog as a phone shows it: the test is the player, answering through the alert hook.
class AndroidBackButtonTest : public ::testing::Test {
protected:
    // The quit request belongs to the application, not to the world, so it is cleared on both
    // sides of a test. The hook is in place before the first frame runs the component.
    void SetUp() override {
        engine::Application::ResetQuitRequest();
        back = engine::GameObject::Create("Back")->AddComponent<AndroidBackButton>();
        back->showAlert = [this](const AndroidBackButton::Alert& alert) { shown.push_back(alert); };
        world.Step();
    }
    void TearDown() override { engine::Application::ResetQuitRequest(); }
    // Down and up each get their own frame, so a following call is seen as a new press and not as
    // a key still held.
    void PressBack() {
        world.input().KeyDown(engine::KeyCode::Escape);
        world.Step();
        world.input().KeyUp(engine::KeyCode::Escape);
        world.Step();
    }

    engine::testing::World world;
    AndroidBackButton* back = nullptr;
    // Alerts are stored as copies in the order shown, so back() is the newest and its listeners
    // can be called after the component is gone.
    std::vector<AndroidBackButton::Alert> shown;
};

TEST_F(AndroidBackButtonTest, BackOpensOneNonCancelableQuitDialog) {
    PressBack();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Quit");
    EXPECT_EQ(shown[0].message, "Are you sure you want to quit?");
    EXPECT_EQ(shown[0].positiveText, "YES");
    EXPECT_EQ(shown[0].negativeText, "NO");
    EXPECT_TRUE(back->isExistAlert);
    PressBack();
    EXPECT_EQ(shown.size(), 1u) << "a second press while it shows opens no second dialog";
}

TEST_F(AndroidBackButtonTest, NoLetsTheNextBackOpenItAgain) {
    PressBack();
    shown.back().negative.onClick();
    EXPECT_FALSE(back->isExistAlert);
    PressBack();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_FALSE(engine::Application::isQuitRequested());
}

TEST_F(AndroidBackButtonTest, YesOnlySetsTheFlagAndTheNextFrameQuits) {
    PressBack();
    shown.back().positive.onClick();
    EXPECT_TRUE(back->NeedQuit);
    EXPECT_FALSE(engine::Application::isQuitRequested()) << "not from the listener itself";
    world.Step();
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_FALSE(back->NeedQuit);
}

TEST_F(AndroidBackButtonTest, AListenerOutlivingTheComponentDoesNothing) {
    PressBack();
    const AndroidBackButton::Alert alert = shown.back();
    engine::Destroy(back->gameObject());
    // A frame passes so that the destruction has been carried out before the listeners run; `back`
    // must not be used from here on.
    world.Step();
    alert.positive.onClick();
    alert.negative.onClick();
    SUCCEED();  // under ASan a write into the destroyed component would fail here
}

// The window's own panel: its buttons answer like the hook's listeners, and the panel goes.
TEST_F(AndroidBackButtonTest, TheModalPanelsButtonsSetTheFlags) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    // Without a hook the component builds its own panel, under dialogParent.
    back->showAlert = nullptr;
    back->dialogParent = canvas;
    // No has to come first: it clears isExistAlert, so the second OnBackPressed can open a panel
    // again. After Yes the flag stays set and no further panel would appear.
    for (const char* answer : {"No", "Yes"}) {
        SCOPED_TRACE(answer);
        back->OnBackPressed();
        engine::Transform* panel = canvas->transform().Find("QuitDialog");
        ASSERT_NE(panel, nullptr);
        engine::Transform* button = panel->Find("Card")->Find(answer);
        ASSERT_NE(button, nullptr);
        button->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
        // This frame removes the panel and, after Yes, also turns the flag into the quit request
        // checked at the end.
        world.Step();
        EXPECT_EQ(canvas->transform().Find("QuitDialog"), nullptr) << "closed";
    }
    EXPECT_TRUE(back->isExistAlert) << "only NO clears it; YES ends the game";
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

}  // namespace
