// The auto-player's hand for the framework's dialogs: it waits while one is up and taps its main
// button like a player, and leaves the game alone otherwise.
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "game/bot/DialogAnswerer.h"
#include "vellum/ui/TopDialogsManager.h"

namespace {

TEST(DialogAnswerer, TapsTheOpenDialogsButtonAndThenLetsTheGameGoOn) {
    engine::testing::World world;
    DialogAnswerer hand(world.input());
    EXPECT_FALSE(hand.Step());  // no dialog: the game plays
    int accepted = 0;
    Vellum::UI::TopDialogsManager::Instance().ShowConsentDialog([&] { ++accepted; });
    int heldFrames = 0;
    while (accepted == 0 && heldFrames < 120) {
        EXPECT_TRUE(hand.Step());
        world.Step();
        ++heldFrames;
    }
    EXPECT_EQ(accepted, 1);
    EXPECT_GT(heldFrames, 10);  // it reads before it taps
    // The dialog's own backdrop is still up until the caller hides it: the hand keeps waiting.
    EXPECT_TRUE(hand.Step());
    Vellum::UI::TopDialogsManager::Instance().HideAll();
    world.Step();
    EXPECT_FALSE(hand.Step());
}

TEST(DialogAnswerer, WaitsWithoutTappingWhileOnlyTheBusyIndicatorIsUp) {
    engine::testing::World world;
    DialogAnswerer hand(world.input());
    Vellum::UI::TopDialogsManager::Instance().ShowIndicator();
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(hand.Step());
        world.Step();
    }
    EXPECT_TRUE(Vellum::UI::TopDialogsManager::Instance().dialogs->indicatior->activeInHierarchy());
}

TEST(DialogAnswerer, PutsOffTheRateDialogWithTheBackdropInsteadOfRating) {
    engine::testing::World world;
    DialogAnswerer hand(world.input());
    int rated = 0, canceled = 0;
    Vellum::UI::TopDialogsManager::Instance().ShowRateDialog([&](int) { ++rated; }, [&] { ++canceled; });
    for (int i = 0; i < 120 && canceled == 0; ++i) {
        EXPECT_TRUE(hand.Step());
        world.Step();
    }
    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(rated, 0);
}

}  // namespace
