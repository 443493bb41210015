// A release game (the stand-in ad network, no development shortcuts) played by the auto-player
// and photographed at the ad moments a player meets: a level with the banner strip at the bottom,
// an interstitial counting down, the cross-promotion card with its clip, and the pre-ad dialog (the
// game asks for its interstitials without it, so the test asks for one with it, in a level). The
// pictures go to the build tree's screens/ folder to be looked at; the test checks that each
// moment comes and that the banner really shows at the bottom of a level.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdl/HeadlessScene.h"
#include "game/RemoteConfigFetch.h"
#include "game/bot/AutoPlayer.h"
#include "game/level/Game.h"
#include "game/scene/MainScene.h"
#include "platform/DesktopServices.h"
#include "platform/ads/BannerAdView.h"
#include "platform/ads/FullScreenAdView.h"
#include "platform/ads/StandInMediationSdk.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/sdk/AdSdks.h"
#include "vellum/ads/ui/PreAdsDialog.h"
#include "vellum/bootstrap/RuntimeInitializer.h"

namespace {

using platform::ads::BannerAdView;

template <class T>
T* Showing(std::string_view name) {
    engine::GameObject* object = engine::Find(name);
    return object && object->activeInHierarchy() ? object->GetComponent<T>() : nullptr;
}

class ReleaseAdShots : public ::testing::Test {
protected:
    ReleaseAdShots() {
        engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
        engine::Application::SetDebugBuild(false);
        std::filesystem::create_directories(PIG_BINARY_DIR "/screens");
        platform::DesktopServices::Def def;
        def.dataFolder = engine::Application::persistentDataPath();  // the world's fresh folder
        services = std::make_unique<platform::DesktopServices>(def);
    }
    ~ReleaseAdShots() override {
        bot.reset();
        engine::PlayerPrefs::Save();
        services.reset();
    }
    void Shoot(const std::string& name) {
        scene.world.engine().SetRenderingEnabled(true);
        scene.Draw();
        scene.world.engine().SetRenderingEnabled(false);
        EXPECT_TRUE(scene.surface.SaveScreenshot(PIG_BINARY_DIR "/screens/" + name + ".png")) << name;
    }

    pigtest::HeadlessScene scene{1080, 1920};
    std::unique_ptr<platform::DesktopServices> services;
    std::unique_ptr<AutoPlayer> bot;
};

TEST_F(ReleaseAdShots, BannerPreAdDialogInterstitialAndCrossPromotion) {
    engine::Log::SetEcho(false);
    Vellum::RuntimeInitializer::InitializeBeforeSceneLoad();
    MainScene::Register(MainSceneAssets::Shipped());
    scene.world.engine().LoadSceneImmediately(Game::SceneName);
    StartRemoteConfigFetch();
    scene.world.engine().SetRenderingEnabled(false);
    bot = std::make_unique<AutoPlayer>(scene.world.input());
    auto sdk = std::dynamic_pointer_cast<platform::ads::StandInMediationSdk>(Vellum::Ads::Sdk::MediationSdk::Current());
    ASSERT_TRUE(sdk) << "a release run plays against the stand-in network";

    bool banner = false, dialog = false, interstitial = false, crossPromotion = false, askedWithDialog = false;
    int crossPromotionFrames = 0, adFrames = 0;
    for (int frame = 0; frame < 60 * 60 * 15 && !(banner && dialog && interstitial && crossPromotion); ++frame) {
        bot->Step();
        scene.world.Step(1);
        const Game* game = Game::Instance();
        const bool inLevel = game && game->IsStarted && !sdk->ShownAd();
        const BannerAdView* strip = Showing<BannerAdView>(BannerAdView::ObjectName);
        if (!banner && inLevel && strip && strip->creative() && frame % 30 == 0) {
            banner = true;
            Shoot("release_level_banner");
            // The strip lies along the bottom edge, inside the screen.
            const engine::Rect rect = strip->StripScreenRect();
            EXPECT_NEAR(rect.y, 0.0f, 1.0f);
            EXPECT_GT(rect.height, 0.0f);
            EXPECT_NEAR(rect.width, 1080.0f, 1.0f);
        }
        auto& ads = Vellum::Ads::AdManager::Instance();
        if (!askedWithDialog && banner && interstitial && inLevel &&
            ads.EnsureCanShowInterstitial() == Vellum::Ads::AdManager::Error::None) {
            askedWithDialog = true;
            ads.ShowInterstitialWithDialog([] {}, [](Vellum::Ads::AdManager::Error) {}, [] {});
        }
        const auto* preAds = Showing<Vellum::Ads::PreAdsDialog>(Vellum::Ads::PreAdsDialog::ObjectName);
        if (!dialog && preAds && preAds->IsShown()) {
            dialog = true;
            for (int i = 0; i < 20; ++i) scene.world.Step(1);  // its icon and gauge under way
            Shoot("release_pre_ad_dialog");
        }
        const platform::ads::FullScreenAdView* ad = sdk->ShownAd();
        adFrames = ad ? adFrames + 1 : 0;
        if (!interstitial && adFrames == 45 && !ad->CountdownText().empty()) {
            interstitial = true;
            Shoot("release_interstitial_countdown");
        }
        const auto* player = game ? game->crossPlayer.get() : nullptr;
        crossPromotionFrames = inLevel && player && player->IsShown() ? crossPromotionFrames + 1 : 0;
        if (!crossPromotion && crossPromotionFrames == 90) {
            crossPromotion = true;
            Shoot("release_cross_promotion");
        }
    }
    EXPECT_TRUE(banner) << "no level showed the banner";
    EXPECT_TRUE(dialog) << "no pre-ad dialog" << (askedWithDialog ? " (asked)" : " (never asked)") << static_cast<int>(Vellum::Ads::AdManager::Instance().EnsureCanShowInterstitial());
    EXPECT_TRUE(interstitial) << "no interstitial";
    EXPECT_TRUE(crossPromotion) << "no cross-promotion card";
}

}  // namespace
