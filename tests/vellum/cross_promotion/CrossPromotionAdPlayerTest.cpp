/*
 * Follows a promotion clip from Play to the impression request, the analytics event and the link
 * opened by a tap. The player takes its next entry from the ad manager, so consecutive Play calls
 * walk through the packed apps. Tests call Play, let the clip start with Settle, and then read
 * what the fake web, url and analytics services recorded. Requests go out after the clip has
 * started, which is why checks on them come after Settle.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/FakeWebText.h"
#include "vellum/cross_promotion/CrossPromotionAdManager.h"
#include "vellum/cross_promotion/CrossPromotionAdPlayer.h"
#include "vellum/cross_promotion/CrossPromotionFixture.h"

namespace {

using Vellum::CrossPromotion::CrossPromotionAdManager;
using vellum_test::CrossPromotionFixture;

// Installs the id query before a test first touches the manager, whose creation already asks for
// the id. The query accepts requests but leaves them open, so a test decides when the id arrives,
// or that it never does.
class CrossPromotionAdPlayerTest : public CrossPromotionFixture {
protected:
    CrossPromotionAdPlayerTest() {
        CrossPromotionAdManager::SetAdvertisingIdQuery([this](std::function<void(const std::string&)> onGotId) {
            pendingId = std::move(onGotId);
            return true;
        });
    }
    // The red value of one corner pixel stands for the frame, and -1 means that there is no
    // texture yet. Two different results show that the clip has advanced.
    int FrameShown() {
        const auto& texture = Player().VideoPlayer()->videoPlayer->texture();
        return texture ? texture->image().GetPixel32(0, 0).r : -1;
    }
    // Holds the callback of the latest request; repeated polling replaces it.
    std::function<void(const std::string&)> pendingId;
};

TEST_F(CrossPromotionAdPlayerTest, AShownClipReportsOneImpressionAndATapOpensTheClickLink) {
    // The start index 1 is advanced to 0, so Tiles comes first and Kite second. The two entries
    // use different link parameters: campaign and adgroup for Tiles, the advertising id, bundle id
    // and platform for Kite.
    Pack({App("Tiles", "com.quillmoth.tiles", 1, "https://app.adjust.example/tiles",
              "https://view.adjust.example/tiles"),
          Tenjin("Kite")},
         1);
    services.web().AnswerOthers(platform::net::FakeWebText::Body("ok"));
    Player().Play();
    EXPECT_EQ(Title(), "Tiles");
    pendingId("ad-id-1");  // arrives after Play built the click link, before the clip starts
    Settle();
    // The late id leaves no trace here, because the Tiles links do not carry one.
    EXPECT_EQ(Requested(), std::vector<std::string>{
                               "https://view.adjust.example/tiles?campaign=com.pigmentus.game&adgroup=android"});
    EXPECT_TRUE(log.Contains("cross-promotion-ad for Tiles shown"));
    EXPECT_TRUE(log.Contains("Received: ok"));
    ASSERT_EQ(analytics->CountOf("ad_crosspromotion_start"), 1);
    EXPECT_EQ(analytics->RecordedEvents().back().parameters,
              (nlohmann::ordered_json{{"app_identifier", "com.quillmoth.tiles"}, {"ad_file_name", "Tiles"}}));

    // One and a half seconds of looping. An impression tied to the start of each loop would be
    // counted again here.
    world.Step(30, 0.05);  // the clip loops: still one impression
    EXPECT_EQ(Requested().size(), 1u);
    Tap();
    EXPECT_EQ(services.urls().opened(),
              std::vector<std::string>{"https://app.adjust.example/tiles?campaign=com.pigmentus.game&adgroup=android"});
    EXPECT_EQ(analytics->CountOf("ad_crosspromotion_click"), 1);

    // The next Play: the Tenjin entry, its links carrying the id known by then.
    Player().Play();
    Settle();
    EXPECT_EQ(Title(), "Kite");
    EXPECT_EQ(Requested().back(),
              "https://t.example/view/Kite?advertising_id=ad-id-1&bundle_id=com.pigmentus.game&platform=android");
    // The click target was replaced by the second Play, so the tap opens Kite's link and not the
    // one of Tiles.
    Tap();
    EXPECT_EQ(services.urls().opened().back(),
              "https://t.example/click/Kite?advertising_id=ad-id-1&bundle_id=com.pigmentus.game&platform=android");
    EXPECT_EQ(analytics->CountOf("ad_crosspromotion_start"), 2);
}

TEST_F(CrossPromotionAdPlayerTest, AMissingLinkDisablesOnlyItsPart) {
    Pack({App("NoView", "com.quillmoth.noview", 0, "https://t.example/click/NoView", ""),
          App("NoClick", "com.quillmoth.noclick", 0, "", "https://t.example/view/NoClick")},
         1);
    Player().Play();
    Settle();
    EXPECT_EQ(Title(), "NoView");
    const int first = FrameShown();
    ASSERT_NE(first, -1);
    world.Step(2, 0.05);
    EXPECT_NE(FrameShown(), first) << "the clip plays";
    EXPECT_TRUE(log.Contains("cross-promotion-ad for NoView shown"));
    EXPECT_TRUE(Requested().empty());
    // The start event belongs to the impression: without a view link neither is sent, although the
    // clip plays and the log says it was shown.
    EXPECT_EQ(analytics->CountOf("ad_crosspromotion_start"), 0);

    Player().Play();
    Settle();
    EXPECT_EQ(Title(), "NoClick");
    // The listener of NoView must be removed even though no new one takes its place, or a tap on
    // NoClick would open the other app's page.
    EXPECT_EQ(Player().AdButton()->onClick.listenerCount(), 0u) << "the last entry's click target is gone";
    Tap();
    EXPECT_TRUE(services.urls().opened().empty());
    // This one request is NoClick's view link, as NoView sent none.
    EXPECT_EQ(Requested().size(), 1u);
}

TEST_F(CrossPromotionAdPlayerTest, DevelopmentRunsLogTheRequestsInsteadOfSendingThem) {
    // Set before Play, so that both the impression and the click run in debug mode. Their links
    // are still built in full and logged, with the id empty because the query was never answered.
    engine::Application::SetDebugBuild(true);
    Pack({Tenjin("Kite")});
    Player().Play();
    Settle();
    Tap();
    EXPECT_TRUE(Requested().empty());
    EXPECT_TRUE(services.urls().opened().empty());
    EXPECT_EQ(analytics->CountOf("ad_crosspromotion_start") + analytics->CountOf("ad_crosspromotion_click"), 0);
    EXPECT_TRUE(log.Contains("skipped sending request for https://t.example/view/Kite?advertising_id=&bundle_id="));
    EXPECT_TRUE(log.Contains("skipped sending request for https://t.example/click/Kite?advertising_id=&bundle_id="));
    EXPECT_TRUE(log.Contains("cross-promotion-ad for Kite clicked"));
}

TEST_F(CrossPromotionAdPlayerTest, HiddenTheClipRunsOnUntappableAndTheNextPlayShowsTheNextApp) {
    Pack({Tenjin("A"), Tenjin("B")}, 1);
    Player().Play();
    Settle();
    Player().Hide();
    // Hiding works through the canvas group: alpha 0 alone would leave an invisible button that
    // still catches taps, so input and raycasts are switched off too.
    const auto* group = Player().GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());
    const int before = FrameShown();
    world.Step(2, 0.05);
    EXPECT_NE(FrameShown(), before) << "the clip keeps playing underneath";

    // No Settle follows: title and visibility must change within Play itself.
    Player().Play();
    EXPECT_EQ(Title(), "B");
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
}

TEST_F(CrossPromotionAdPlayerTest, WithNothingToShowItSaysSoAndHides) {
    // The app's own entry is filtered out, which leaves the list empty although it was packed with
    // one.
    Pack({Tenjin("Own", OwnId)});
    Player().Play();
    EXPECT_TRUE(log.Contains("no cross-promotion-ad available"));
    EXPECT_FALSE(Player().IsShown());
    // Gives a wrongly started clip time to send its impression, so the empty request list means
    // something.
    Settle();
    EXPECT_TRUE(Requested().empty());
}

TEST_F(CrossPromotionAdPlayerTest, AFailedImpressionIsOnlyLoggedAndTheEventStillGoes) {
    Pack({Tenjin("Kite")});
    services.web().AnswerNext(platform::net::FakeWebText::Error("could not resolve host", 1));
    Player().Play();
    Settle();
    // Lets the failure be processed and leaves room for a second attempt, which must not come.
    world.Step(3);
    EXPECT_TRUE(log.Contains("Error While Sending: could not resolve host"));
    EXPECT_EQ(analytics->CountOf("ad_crosspromotion_start"), 1);
    EXPECT_EQ(Requested().size(), 1u) << "no retry";
}

TEST_F(CrossPromotionAdPlayerTest, PlaysOnItsOwnWhenTheSceneStartsUnlessToldNot) {
    Pack({Tenjin("Kite")});
    // Creating the player does not start it yet. The flag is set before the first world step,
    // which is when the player acts on it, so no explicit Play is needed.
    auto& p = Player();
    p.playOnStart = true;
    world.Step();
    EXPECT_EQ(Title(), "Kite");
    EXPECT_TRUE(p.IsShown());
}

}  // namespace
