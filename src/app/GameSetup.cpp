#include "app/GameSetup.h"

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/Game.h"
#include "game/LangLocalizer.h"
#include "game/scene/MainScene.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/RuntimeInitializer.h"

namespace app {

void PrepareProcess(const Options& options) {
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) engine::Application::SetAssetsPath(options.assetsDir);
    engine::Application::SetDebugBuild(options.dev);
    const std::string data = engine::Application::persistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    engine::Log::SetFile(data + "/pigmentus.log");
    engine::PlayerPrefs::Open(data + "/prefs.json");
    if (!options.lang.empty())
        if (auto language = LangLocalizer::LanguageOfCode(options.lang)) LangLocalizer::SetRunLanguage(*language);
}

void StartGame(engine::Engine& engine) {
    // The framework comes up before the first scene, as on a device.
    Vellum::RuntimeInitializer::InitializeBeforeSceneLoad();
    MainScene::Register(MainSceneAssets::Shipped());
    engine.LoadSceneImmediately(Game::SceneName);
}

void OnWindowPause() {
    if (auto* detector = Vellum::ApplicationStatusDetector::Instance()) detector->OnApplicationPause(true);
}

void OnWindowResume() {
    if (auto* detector = Vellum::ApplicationStatusDetector::Instance()) detector->OnApplicationPause(false);
}

void OnWindowQuit() {
    if (auto* detector = Vellum::ApplicationStatusDetector::Instance()) detector->OnApplicationQuit();
}

}  // namespace app
