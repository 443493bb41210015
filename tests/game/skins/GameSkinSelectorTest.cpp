#include <string>

#include <gtest/gtest.h>

#include "SkinsFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/skins/GameSkinSelector.h"

namespace {

using Selector = SkinsFixture;

bool Active(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }

TEST_F(Selector, AFreshInstallHasOnlyTheFirstSkinUnlockedAndInUse) {
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameSkinSelector::CurrentSkinNameKey), Sprite(0));
    EXPECT_EQ(Board(), Sprite(0));
    for (int page = 0; page < 10; ++page)
        EXPECT_EQ(GameSkinSelector::IsUnlocked(Sprite(page)), page == 0) << Sprite(page);
    ExpectNear(RedInk(), PaletteSkins()[0].red);
}

// Through the selector's own controls: a video that is closed early counts nothing, the first
// paid one turns ×2 into ×1, the second unlocks the skin, sends "UnlockSkin" once and puts the
// skin on the board with its ink layout.
TEST_F(Selector, TwoPaidVideosUnlockAPageAndAVideoClosedEarlyCountsNothing) {
    skins().Show();
    world.Step(20);
    const int page = 3;
    skins().ToPage(page);
    ASSERT_TRUE(Active(skins().unlockButton));
    EXPECT_EQ(skins().buttonLabel->text(), "×2");

    struct Step {
        bool pays;
        const char* label;
        int state;
    };
    for (const Step& s : {Step{false, "×2", GameSkinSelector::StateLocked},
                          Step{true, "×1", GameSkinSelector::StateOneViewWatched},
                          Step{false, "×1", GameSkinSelector::StateOneViewWatched}}) {
        skins().Unlock();
        s.pays ? Pay() : Skip();
        EXPECT_EQ(skins().buttonLabel->text(), s.label);
        EXPECT_EQ(GameSkinSelector::GetState(Sprite(page)), s.state);
        EXPECT_EQ(Board(), Sprite(0)) << "still the free skin";
        EXPECT_TRUE(Active(skins().unlockButton));
    }
    EXPECT_EQ(UnlockEvents(Sprite(page)), 0);

    skins().Unlock();
    Pay();
    EXPECT_TRUE(GameSkinSelector::IsUnlocked(Sprite(page)));
    EXPECT_EQ(UnlockEvents(Sprite(page)), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameSkinSelector::CurrentSkinNameKey), Sprite(page));
    EXPECT_EQ(Board(), Sprite(page));
    ExpectNear(RedInk(), PaletteSkins()[page].red);
    EXPECT_TRUE(Active(skins().selectedButton));
    EXPECT_FALSE(Active(skins().unlockButton));

    EXPECT_TRUE(GameSkinSelector::TryUnlock(Sprite(page)));
    EXPECT_EQ(UnlockEvents(Sprite(page)), 1) << "an unlocked skin is not unlocked again";
    EXPECT_EQ(videosShown, 4);
}

TEST_F(Selector, SelectingPutsOnlyAnUnlockedPageInUse) {
    skins().Show();
    world.Step(20);
    skins().ToPage(2);
    skins().Select();
    EXPECT_EQ(Board(), Sprite(0)) << "a locked page is not selected";
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameSkinSelector::CurrentSkinNameKey), Sprite(0));
    ExpectNear(RedInk(), PaletteSkins()[0].red);

    engine::PlayerPrefs::SetInt(Sprite(2), GameSkinSelector::StateUnlocked);
    skins().OnPageChanged(2);
    EXPECT_TRUE(Active(skins().selectButton));
    skins().Select();
    EXPECT_EQ(Board(), Sprite(2));
    ExpectNear(RedInk(), PaletteSkins()[2].red);
    EXPECT_TRUE(Active(skins().selectedButton));

    // Browsing on and closing the panel leaves the skin in use; a cleared palette keeps its layout.
    skins().ToPage(5);
    skins().Hide();
    Player::FindInstance()->ClearPalette();
    world.Step(40);
    ExpectNear(RedInk(), PaletteSkins()[2].red);
}

// The skin in use is what the stored preferences say after they are read back from their file,
// as on the next launch: board, inks and the selector's page.
TEST_F(Selector, TheSkinInUseSurvivesARestart) {
    const int page = 7;
    engine::PlayerPrefs::SetInt(Sprite(page), GameSkinSelector::StateOneViewWatched);
    skins().Show();
    world.Step(20);
    skins().ToPage(page);
    skins().Unlock();
    Pay();
    ASSERT_EQ(Board(), Sprite(page));

    const std::string file = engine::PlayerPrefs::FilePath();
    ASSERT_FALSE(file.empty());
    engine::PlayerPrefs::Open(file);
    Load();
    EXPECT_EQ(Board(), Sprite(page));
    ExpectNear(RedInk(), PaletteSkins()[page].red);
    EXPECT_EQ(skins().selectedPage, page);
    EXPECT_TRUE(GameSkinSelector::IsUnlocked(Sprite(page)));
}

// Edited preferences: a state that is none of the three reads as locked, and a stored skin that
// is locked or unknown leaves the free one on the board.
TEST_F(Selector, StoredValuesOutsideTheKnownOnesReadAsLockedAndTheFreeSkin) {
    engine::PlayerPrefs::SetInt(Sprite(4), 7);
    EXPECT_EQ(GameSkinSelector::GetRemainViewCount(Sprite(4)), 2);
    for (const std::string& stored : {Sprite(4), std::string("no_such_skin")}) {
        engine::PlayerPrefs::SetString(GameSkinSelector::CurrentSkinNameKey, stored);
        Load();
        EXPECT_EQ(Board(), Sprite(0)) << stored;
    }
}

}  // namespace
