#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SkinsFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/skins/UnlockSkinDialog.h"
#include "platform/vibration/FakeVibratorService.h"
#include "vellum/vibration/VibratorService.h"

namespace {

using Offer = SkinsFixture;

UnlockSkinDialog& Dialog(GameSkinSelector& s) { return *s.unlockSkinDialog; }

engine::Vector2 CenterOf(const engine::Transform& t) {
    const engine::Rect r = t.gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Next on the clear screen: the offer comes on the way to every fifth level, only with a video
// loaded and a locked skin left; otherwise the next level loads at once.
TEST_F(Offer, ComesOnTheWayToEveryFifthLevelWithAVideoAndALockedSkin) {
    struct Case {
        const char* name;
        int nextLevel;
        bool loaded;
        bool allUnlocked;
        bool offered;
    } cases[] = {
        {"to level 5", 5, true, false, true},
        {"to level 10", 10, true, false, true},
        {"to level 6", 6, true, false, false},
        {"to level 4", 4, true, false, false},
        {"no video loaded", 5, false, false, false},
        {"every skin unlocked", 15, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int page = 1; page < 10; ++page)
            engine::PlayerPrefs::SetInt(Sprite(page), c.allUnlocked ? GameSkinSelector::StateUnlocked : 0);
        Load();
        videoLoaded = c.loaded;
        Game::CurrentLevel = c.nextLevel;
        engine::Ref<Game> before = Game::FindInstance();
        before->GoToNextLevel();
        world.Step(3);
        EXPECT_EQ(Dialog(skins()).IsShown(), c.offered);
        EXPECT_EQ(static_cast<bool>(before), c.offered) << "the scene reloads unless the offer waits";
        if (c.offered) {
            const std::string offered = Dialog(skins()).OfferedSkin();
            EXPECT_NE(offered, Sprite(0));
            EXPECT_FALSE(GameSkinSelector::IsUnlocked(offered));
        }
    }
}

// "No Thanks" stays hidden and unpressable through the reveal and shows up after about 1.95 s;
// the offer vibrates once as it opens; "No Thanks" then leads on to the next level.
TEST_F(Offer, NoThanksShowsUpOnlyAfterTheRevealAndLeadsOn) {
    using platform::vibration::FakeVibratorService;
    using namespace Vellum::Vibration;
    auto vibrator = std::make_shared<FakeVibratorService>();  // an effect vibrator (API level 34)
    VibratorService::Install(vibrator);
    Game::CurrentLevel = 5;
    engine::Ref<Game> before = Game::FindInstance();
    before->GoToNextLevel();
    UnlockSkinDialog& d = Dialog(skins());
    ASSERT_TRUE(d.IsShown());
    // The warning's waveform, as media, once.
    const auto warning = FakeVibratorService::Call::Effect(
        VibrationEffect::CreateWaveform({0, 15, 120, 15}, {0, 45, 0, 45}, -1),
        VibrationAttributes{VibrationAttributes::UsageMedia});
    EXPECT_EQ(vibrator->calls(), std::vector<FakeVibratorService::Call>{warning});
    VibratorService::Install(nullptr);

    const engine::Vector2 noThanks = CenterOf(d.noThanksCanvasGroup->transform());
    const int hiddenFrames = static_cast<int>(1.85f * 60);  // the early tap adds two frames
    float largest = 0.0f;
    for (int frame = 0; frame < hiddenFrames; ++frame) {
        world.Step(1, 1.0 / 60);
        largest = std::max(largest, d.paletteImage->transform().localScale().x);
        ASSERT_LT(d.noThanksCanvasGroup->alpha(), 0.01f) << "frame " << frame;
        ASSERT_FALSE(d.noThanksCanvasGroup->interactable());
        if (frame == 60) world.Tap(noThanks);  // a press where it will be does nothing yet
    }
    EXPECT_TRUE(before) << "the early press did not lead on";
    EXPECT_NEAR(largest, 1.5f * d.paletteImage->transform().localScale().x, 0.05f) << "the palette grew past its size";
    world.Step(30, 1.0 / 60);
    EXPECT_GT(d.noThanksCanvasGroup->alpha(), 0.99f);
    world.Tap(noThanks);
    world.Step(3);
    EXPECT_FALSE(before) << "No Thanks loads the next level";
    EXPECT_EQ(GameSkinSelector::GetState(Sprite(1)), 0);
}

// Watching from the offer: each paid video counts, the second unlocks the skin and shows the
// way on; a video that does not pay closes the offer.
TEST_F(Offer, TwoVideosFromTheOfferUnlockItsSkinAndAFailedOneClosesIt) {
    Game::CurrentLevel = 5;
    engine::Ref<Game> before = Game::FindInstance();
    before->GoToNextLevel();
    UnlockSkinDialog& d = Dialog(skins());
    const std::string skin = d.OfferedSkin();
    ASSERT_FALSE(skin.empty());
    EXPECT_EQ(d.buttonLabel->text(), "×2");
    // The watch control takes presses only while a video is ready to play.
    const auto* watch = d.preUnlockButtons[0]->GetComponent<engine::Button>();
    for (const bool loaded : {false, true}) {
        videoLoaded = loaded;
        world.Step(20);  // past the dialog's fade-in, which holds every control
        EXPECT_EQ(watch->IsInteractable(), loaded);
    }

    d.Unlock();
    Pay();
    EXPECT_EQ(d.buttonLabel->text(), "×1");
    EXPECT_TRUE(d.preUnlockButtons[0]->activeSelf());
    d.Unlock();
    Pay();
    EXPECT_TRUE(GameSkinSelector::IsUnlocked(skin));
    EXPECT_EQ(UnlockEvents(skin), 1);
    EXPECT_EQ(d.label->text(), "Unlocked!");
    EXPECT_FALSE(d.preUnlockButtons[0]->activeSelf());
    EXPECT_TRUE(d.afterUnlockButtons[0]->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameSkinSelector::CurrentSkinNameKey), skin);
    world.Step(3);
    EXPECT_TRUE(before) << "the offer waits for the way on";

    Load();
    Game::CurrentLevel = 10;
    before = Game::FindInstance();
    before->GoToNextLevel();
    Dialog(skins()).Unlock();
    Skip();
    world.Step(3);
    EXPECT_FALSE(before) << "a video that did not pay closes the offer";
}

}  // namespace
