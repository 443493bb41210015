/*
 * Takes a process from parsed options to a running game, then passes the window's life events on
 * to the framework. PrepareProcess has to come first: it sets the data folder, assets folder and
 * debug flag that the two settings builders read back from the engine. StartGame then brings up
 * the framework and loads the first scene. Pausing, quitting and the end of a windowless run each
 * end by saving the preference store, while resuming saves nothing.
 */
#include "app/GameSetup.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdl/MessageBox.h"
#include "game/level/Game.h"
#include "game/scene/MainScene.h"
#include "game/text/LangLocalizer.h"
#include "vellum/analytics/services/AnalyticsServices.h"
#include "vellum/bootstrap/RuntimeInitializer.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/BehaviourExtensions.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/consent/ConsentManager.h"
#include "vellum/ui/TopDialogsManager.h"

namespace app {

namespace {

// Nothing is written here: the folder and its log belong to the game that holds it.
void SayFolderInUse(const std::string& folder, bool windowed) {
    const std::string text = "Pigmentus is already running with the data folder " + folder +
                             ". Close that game first, or start this one with --data-dir and another folder.";
    std::cerr << "pigmentus: " << text << std::endl;
    if (windowed) engine::ShowErrorMessageBox("Pigmentus is already running", text);
}

}  // namespace

bool PrepareProcess(const Options& options, engine::DataFolderLock& folderLock) {
    // An option left empty keeps the engine's own path. Both paths are set before
    // persistentDataPath is read below, so the lock, the log and the preferences share one folder.
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) engine::Application::SetAssetsPath(options.assetsDir);
    engine::Application::SetDebugBuild(options.dev);
    const std::string data = engine::Application::persistentDataPath();  // made if missing
    std::string lockError;
    const engine::DataFolderLock::Result locked = folderLock.Acquire(data, &lockError);
    if (locked == engine::DataFolderLock::Result::HeldByOther) {
        SayFolderInUse(data, OpensWindow(options));
        return false;
    }
    engine::Log::SetFile(data + "/pigmentus.log");
    // Analytics logs a line per event from the main thread: the writes wait on a thread of their own.
    engine::Log::SetWriteOnThread(true);
    // Warned about only now that the log file is set, so the message can reach it.
    if (locked == engine::DataFolderLock::Result::Failed) {
        engine::Log::Warning("cannot lock the data folder (" + lockError +
                             "); the game goes on and keeps in memory what it cannot save there");
    }
    engine::PlayerPrefs::Open(data + "/prefs.json");
    if (!options.lang.empty())
        if (auto language = LangLocalizer::LanguageOfCode(options.lang)) LangLocalizer::SetRunLanguage(*language);
    return true;
}

platform::remote_config::DesktopRemoteConfig::Settings RemoteConfigSettings(const Options& options) {
    platform::remote_config::DesktopRemoteConfig::Settings settings;
    settings.url = !options.remoteConfig.empty()
                       ? options.remoteConfig
                       : "file://" + std::filesystem::absolute(engine::Application::assetsPath() +
                                                               "/remote_config/default.json")
                                         .string();
    settings.dataFolder = engine::Application::persistentDataPath();
    return settings;
}

platform::DesktopServices::Def DesktopServicesDefOf(const Options& options) {
    platform::DesktopServices::Def def;
    def.dataFolder = engine::Application::persistentDataPath();
    // The command line names a collector for one run; the settings asset is the game's own.
    def.collectorUrl = !options.collectorUrl.empty() ? options.collectorUrl
                                                     : Vellum::Analytics::AnalyticsServices::Instance().collectorUrl;
    def.region = options.region;
    def.developmentBuild = engine::Application::isDebugBuild();
    // Without the option, the settings name that Def starts with stays in place.
    if (options.harshAdNetwork) def.adNetworkSettings = "Settings/StandInAdNetworkHarsh";
    // The campaign may be empty here, but never the network; with no network given, Def's own
    // attribution stays.
    if (!options.attributionNetwork.empty())
        def.attribution = {options.attributionNetwork, options.attributionCampaign, std::nullopt, ""};
    return def;
}

void StartGame(engine::Engine& engine) {
    // The framework comes up before the first scene, as on a device.
    Vellum::RuntimeInitializer::InitializeBeforeSceneLoad();
    // The scenes are registered before the load below, which asks for one by name.
    MainScene::Register(MainSceneAssets::Shipped());
    engine.LoadSceneImmediately(Game::SceneName);
}

// The name is captured by value because the action may run after this function has returned, when
// a reference to the caller's string could dangle. A name other than the three handled opens
// nothing.
void ShowDialogWhenConsentIsDone(const std::string& name) {
    Vellum::BehaviourExtensions::DoAfterFlagActivated(
        Vellum::MainThreadActionContainer::Instance(),
        [] { return Vellum::Consent::ConsentManager::Instance().IsActivated(); },
        [name] {
            auto& dialogs = Vellum::UI::TopDialogsManager::Instance();
            if (name == "rate") {
                dialogs.ShowRateDialog([](int) {}, [] {});
                // The dialog is looked up again after the show call and may be null, in which case
                // no score is set.
                if (auto* d = dialogs.dialogs.get()) d->SetRateScore(3, false);
            } else if (name == "update") {
                dialogs.ShowUpdateDialog();
            } else if (name == "busy") {
                dialogs.ShowIndicator();
            }
        });
}

void OnWindowPause() {
    if (auto* detector = Vellum::ApplicationStatusDetector::Instance()) detector->OnApplicationPause(true);
    // After the detector, so what its listeners store on suspend is in the file too.
    engine::PlayerPrefs::Save();
}

// Mirrors OnWindowPause with the flag reversed; nothing needs saving on the way back.
void OnWindowResume() {
    if (auto* detector = Vellum::ApplicationStatusDetector::Instance()) detector->OnApplicationPause(false);
}

// Same order as on pause: the detector's listeners run first, so what they store while quitting is
// part of the save.
void OnWindowQuit() {
    if (auto* detector = Vellum::ApplicationStatusDetector::Instance()) detector->OnApplicationQuit();
    engine::PlayerPrefs::Save();
}

// The status detector is not told here, so its quit listeners do not run for a windowless run.
void OnHeadlessRunEnd() { engine::PlayerPrefs::Save(); }

}  // namespace app
