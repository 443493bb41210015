// Pictures of the stand-in network's creatives drawn by the real renderer (saved under the build
// tree's screens/ folder to be looked at), with the few pixels that show each is where it belongs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"
#include "platform/FakeServices.h"
#include "platform/ads/BannerAdView.h"
#include "platform/ads/FullScreenAdView.h"
#include "platform/ads/StandInAds.h"
#include "platform/ads/TermsPrompt.h"
#include "engine/sdl/HeadlessScene.h"

namespace {

using platform::ads::FullScreenAdView;

// Puts ads over a flat game canvas and photographs them. A test asks the mediation or app-open
// service for an ad, moves time on with Step, then calls Shot, which draws the scene, saves the
// picture and hands it back for pixel checks. Members are destroyed in reverse order, so the ad
// services go first, while the platform fakes and the scene still exist.
class AdCreativesShot : public ::testing::Test {
protected:
    AdCreativesShot() {
        engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
        std::filesystem::create_directories(PIG_BINARY_DIR "/screens");
        // A plain game-coloured canvas under the ads, as a level would be.
        engine::GameObject* game = engine::CreateCanvas("Game", 0);
        engine::RectTransform* fill = engine::CreateUIObject("Fill", game->GetComponent<engine::RectTransform>());
        fill->StretchToParent();
        // In bytes this colour is 250, 237, 214 (0.98 x 255 = 249.9, 0.93 x 255 = 237.2, 0.84 x
        // 255 = 214.2), the value the pixel checks below compare with, so the two have to change
        // together.
        fill->gameObject()->AddComponent<engine::UIImage>()->SetColor({0.98f, 0.93f, 0.84f, 1});
        auto settings = platform::ads::StandInAdNetworkSettings{};
        // Equal bounds leave no spread in the latencies, so a fixed number of frames is enough to
        // wait for an answer.
        settings.initLatency = settings.loadLatency = {0.1, 0.1};
        settings.bannerFillRate = settings.interstitialFillRate = settings.rewardedFillRate = settings.appOpenFillRate = 1;
        settings.displayFailureRate = 0;
        ads = std::make_unique<platform::ads::StandInAds>(settings, nullptr);
    }
    engine::Image Shot(const std::string& name) {
        engine::Image image = scene.Draw();
        // A failed save is reported but does not end the test, so the checks on the returned image
        // still run.
        EXPECT_TRUE(scene.surface.SaveScreenshot(PIG_BINARY_DIR "/screens/" + name + ".png"));
        return image;
    }
    // Adding a half before the cast rounds to whole frames of 0.1 s: 0.3 becomes 3.5 and is cut to
    // 3 frames.
    void Step(double seconds) { scene.world.Step(static_cast<int>(seconds * 10 + 0.5), 0.1); }

    pigtest::HeadlessScene scene{540, 960};
    platform::FakeServices services;
    std::unique_ptr<platform::ads::StandInAds> ads;
};

TEST_F(AdCreativesShot, InterstitialWithItsCountdownRewardedAndBannerAtTheBottom) {
    auto& sdk = ads->mediation();
    sdk.LoadInterstitial("i");
    Step(0.3);
    sdk.ShowInterstitial("i");
    Step(2.0);
    ASSERT_NE(sdk.ShownAd(), nullptr);
    EXPECT_EQ(sdk.ShownAd()->CountdownText(), "4");
    const engine::Image inter = Shot("ads_interstitial_countdown");
    // The backdrop covers the game's canvas to the screen's corner.
    EXPECT_FALSE(pigtest::Near(inter.GetPixel32(2, 2), {250, 237, 214, 255}, 10));
    // Seven seconds after the show in all, past the 4 that the countdown still had at two seconds.
    Step(5.0);
    ASSERT_TRUE(sdk.ShownAd()->ReadyToClose());
    Shot("ads_interstitial_close");
    sdk.ShownAd()->Close();
    Step(0.2);

    sdk.LoadRewardedAd("rv");
    Step(0.3);
    sdk.ShowRewardedAd("rv");
    Step(4.0);
    ASSERT_NE(sdk.ShownAd(), nullptr);
    Shot("ads_rewarded");
    // Closed by a direct call, without asking ReadyToClose first, to clear the screen for the
    // banner's picture.
    sdk.ShownAd()->Close();
    Step(0.2);

    sdk.CreateBanner("b", Vellum::Ads::Sdk::BannerPosition::BottomCenter);
    sdk.SetBannerBackgroundColor("b", {1, 1, 1, 1});
    sdk.ShowBanner("b");
    Step(0.5);
    auto* banner = sdk.BannerView("b");
    ASSERT_NE(banner, nullptr);
    const engine::Image shot = Shot("ads_banner_bottom");
    // The rectangle's y counts up from the bottom edge, as do the pixel rows: row 3 lies inside
    // the 50-pixel strip, row 200 above it.
    const engine::Rect strip = banner->StripScreenRect();
    EXPECT_NEAR(strip.y, 0.0f, 1.0f) << "at the bottom edge";
    EXPECT_NEAR(strip.width, 540.0f, 1.0f);
    EXPECT_NEAR(strip.height, 50.0f, 1.5f) << "50 dp at the screen's density";
    // The game shows above the strip; the strip's corner is the white background asked for.
    EXPECT_TRUE(pigtest::Near(shot.GetPixel32(2, 200), {250, 237, 214, 255}, 10));
    EXPECT_TRUE(pigtest::Near(shot.GetPixel32(2, 3), {255, 255, 255, 255}, 10));
}

TEST_F(AdCreativesShot, AppOpenAdWithItsContinueControlComing) {
    std::shared_ptr<Vellum::Ads::Sdk::IAppOpenAd> loaded;
    ads->appOpen().Load("ao", [&](auto ad, auto) { loaded = ad; });
    Step(0.3);
    // The load callback writes to a local of this test and may run on another thread, so it has to
    // be finished before loaded is read.
    ads->network().WaitForCallbacks();
    ASSERT_NE(loaded, nullptr);
    loaded->Show();
    Step(1.0);
    auto* view = engine::FindObjectOfType<FullScreenAdView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->kind(), FullScreenAdView::Kind::AppOpen);
    EXPECT_FALSE(view->ReadyToClose());
    Shot("ads_app_open");
    Step(2.5);
    EXPECT_TRUE(view->ReadyToClose());
    Shot("ads_app_open_continue");
}

// The prompt on a tall phone and on a small one: the card fits the screen with its answer button
// on it, over a dimmed game.
TEST(TermsPromptShot, FitsTheScreenAtTheReferenceSizeAndASmallPhone) {
    engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
    std::filesystem::create_directories(PIG_BINARY_DIR "/screens");
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        SCOPED_TRACE(width);
        // Scene and fakes are built anew for each size, so the smaller screen starts without the
        // prompt and canvas of the larger one.
        pigtest::HeadlessScene scene{width, height};
        platform::FakeServices services;
        engine::GameObject* game = engine::CreateCanvas("Game", 0);
        engine::RectTransform* fill = engine::CreateUIObject("Fill", game->GetComponent<engine::RectTransform>());
        fill->StretchToParent();
        fill->gameObject()->AddComponent<engine::UIImage>()->SetColor({0.98f, 0.93f, 0.84f, 1});
        engine::GameObject* prompt = platform::ads::TermsPrompt::Show({});
        const engine::Image shot = scene.Draw();
        const std::string name = "ads_terms_prompt_" + std::to_string(width) + "x" + std::to_string(height);
        EXPECT_TRUE(scene.surface.SaveScreenshot(PIG_BINARY_DIR "/screens/" + name + ".png"));
        const engine::Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
        for (const char* part : {"Card", "Button", "TermsLink", "PrivacyLink"}) {
            SCOPED_TRACE(part);
            engine::RectTransform* rect = nullptr;
            // Searches the whole prompt, and the last match wins. A part that is not found leaves
            // rect null, and the assertion then ends the test, with any size still to come.
            for (auto* r : prompt->GetComponentsInChildren<engine::RectTransform>())
                if (r->gameObject()->name() == part) rect = r;
            ASSERT_NE(rect, nullptr);
            const engine::Rect r = rect->ScreenRect();
            EXPECT_GE(r.x, screen.x);
            EXPECT_GE(r.y, screen.y);
            // The screen starts at 0, 0, so its width and height double as its far edges. There is
            // no tolerance here.
            EXPECT_LE(r.x + r.width, screen.width);
            EXPECT_LE(r.y + r.height, screen.height);
        }
        // The game shows dimmed beside the card.
        EXPECT_FALSE(pigtest::Near(shot.GetPixel32(2, 2), {250, 237, 214, 255}, 10));
    }
}

}  // namespace
