#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/EventSystem.h"
#include "game/bot/AutoPlayer.h"
#include "platform/ads/Creatives.h"
#include "platform/ads/FullScreenAdView.h"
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

// The bot before the stand-in network's creatives (release runs): it presses close only once
// that loses nothing, so an interstitial waits for its close to appear and a rewarded video for
// its reward, though the rewarded close is there from the start.
TEST(AutoPlayerAds, NetworkAdsAreClosedOnlyOnceTheirCountdownHasEnded) {
    engine::testing::World world;
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    AutoPlayer bot(world.input());
    using platform::ads::FullScreenAdView;
    struct Case {
        FullScreenAdView::Kind kind;
        double countdown;
    };
    int seen = 0;
    for (const Case c : {Case{FullScreenAdView::Kind::Interstitial, 5}, Case{FullScreenAdView::Kind::Rewarded, 15},
                         Case{FullScreenAdView::Kind::AppOpen, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::vector<bool> closes;
        FullScreenAdView::Def def;
        def.kind = c.kind;
        def.creative = &platform::ads::CreativeFor(0);
        def.countdown = c.countdown;
        def.closed = [&](bool earned) { closes.push_back(earned); };
        FullScreenAdView::Show(def);
        double shown = 0;
        while (closes.empty() && shown < c.countdown + 5) {
            bot.Step();
            world.Step();
            shown += 1.0 / 60.0;
        }
        ASSERT_EQ(closes, std::vector<bool>{true}) << "one close, with nothing forfeited";
        EXPECT_GE(shown, c.countdown);
        EXPECT_EQ(bot.adsSeen(), ++seen);
        world.Step();
        EXPECT_EQ(engine::FindObjectOfType<FullScreenAdView>(), nullptr);
    }
}

}  // namespace
