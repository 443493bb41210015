#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/EventSystem.h"
#include "game/bot/AutoPlayer.h"
#include "vellum/ads/ui/DummyAds.h"

namespace {

using Vellum::Ads::DummyAds;

// The bot before a development build's ad panel: whatever the type, it sits through the ad, closes
// it with one press of the close button where that button is on screen, and counts it by type.
TEST(AutoPlayerAds, EachAdIsWatchedThenClosedWithOnePressOfItsCloseButtonAndCounted) {
    engine::testing::World world;
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    DummyAds* panel = DummyAds::CreateDefault();
    int clicks = 0;
    panel->CloseButton()->onClick.AddListener([&] {
        ++clicks;
        panel->Hide();  // what the ad manager's close does to the panel
    });
    AutoPlayer bot(world.input());
    bot.Step();
    world.Step();
    EXPECT_EQ(bot.adsSeen(), 0) << "no panel on show";

    const DummyAds::AdType types[] = {DummyAds::AdType::Interstitial, DummyAds::AdType::Rewarded,
                                      DummyAds::AdType::AppOpen};
    int seen = 0;
    for (DummyAds::AdType type : types) {
        SCOPED_TRACE(Vellum::Ads::ToString(type));
        clicks = 0;
        panel->Show(type);
        int frames = 0;
        while (panel->IsShown() && frames < 3 * AutoPlayer::kAdWatchFrames) {
            bot.Step();
            world.Step();
            ++frames;
            if (frames < AutoPlayer::kAdWatchFrames) {
                ASSERT_EQ(clicks, 0) << "closed before it was watched";
            }
        }
        EXPECT_FALSE(panel->IsShown());
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(bot.adsSeen(type), 1);
        EXPECT_EQ(bot.adsSeen(), ++seen);
        for (int i = 0; i < 5; ++i) {
            bot.Step();
            world.Step();
        }
        EXPECT_EQ(clicks, 1) << "nothing pressed once it is gone";
    }
}

}  // namespace
