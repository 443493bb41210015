// One frame of the game in a level, without drawing, as a release run plays it: with the stand-in
// ad network, the banner strip showing and the ad manager's load queue running, beside the same
// frame of a run without ads. Their ratio is what the ads cost a frame.
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/World.h"
#include "game/bot/AutoPlayer.h"
#include "game/level/Game.h"
#include "game/scene/MainScene.h"
#include "platform/DesktopServices.h"
#include "platform/ads/BannerAdView.h"
#include "vellum/ads/AdManager.h"
#include "vellum/bootstrap/RuntimeInitializer.h"
#include "vellum/remote_config/RemoteConfigManager.h"

namespace {

// The game on a fresh data folder, brought by the auto-player through the consent dialog into its
// first level; from there the frames run with nobody touching the screen.
struct GameInALevel {
    engine::testing::World world{{1080, 1920, true, false}};  // as a game run, not a test
    std::unique_ptr<platform::DesktopServices> services;
    std::unique_ptr<AutoPlayer> bot;

    explicit GameInALevel(bool ads) {
        engine::Log::SetEcho(false);
        engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
        engine::Application::SetDebugBuild(false);
        platform::DesktopServices::Def def;
        def.dataFolder = engine::Application::persistentDataPath();  // the world's fresh one
        def.developmentBuild = !ads;  // no stand-in network at all
        services = std::make_unique<platform::DesktopServices>(def);
        Vellum::RuntimeInitializer::InitializeBeforeSceneLoad();
        Vellum::Ads::AdManager::Instance().usesBanner = ads;
        MainScene::Register(MainSceneAssets::Shipped());
        world.engine().LoadSceneImmediately(Game::SceneName);
        Vellum::RemoteConfig::RemoteConfigManager::Instance().FetchAsyncAndActivateForABTest(true);
        bot = std::make_unique<AutoPlayer>(world.input());
        // The auto-player answers the consent dialog and starts the first level; from there nobody
        // touches the screen, so both runs time the same frame of the same level. With ads, the
        // frames go on until the banner has filled and shows.
        for (int frame = 0; !LevelStarted(); ++frame) {
            if (frame > 60 * 120) throw std::runtime_error("the level never started");
            bot->Step();
            world.Step(1);
        }
        for (int frame = 0; ads && !BannerShowing(); ++frame) {
            if (frame > 60 * 120) throw std::runtime_error("the banner never showed");
            world.Step(1);
        }
        world.Step(180);  // the level's title has gone; the loads asked at the start are on their way
    }
    ~GameInALevel() {
        bot.reset();
        engine::PlayerPrefs::Save();
    }

    static bool LevelStarted() {
        const Game* game = Game::Instance();
        return game && game->IsStarted;
    }
    static bool BannerShowing() {
        engine::GameObject* strip = engine::Find(platform::ads::BannerAdView::ObjectName);
        const auto* banner = strip ? strip->GetComponent<platform::ads::BannerAdView>() : nullptr;
        return banner && banner->IsVisible() && banner->creative();
    }
};

void Frames(benchmark::State& state, bool ads) {
    GameInALevel game(ads);
    for (auto _ : state) game.world.Step(1);
}

void BM_LevelFrameWithBannerAndLoads(benchmark::State& state) { Frames(state, true); }
void BM_LevelFrameWithoutAds(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_LevelFrameWithoutAds)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_LevelFrameWithBannerAndLoads)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
