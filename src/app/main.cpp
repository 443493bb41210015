#include <iostream>

#include "app/AutoplayRun.h"
#include "app/GameSetup.h"
#include "app/KeyShots.h"
#include "app/MemoryTuning.h"
#include "app/Options.h"
#include "engine/io/DataFolderLock.h"
#include "engine/sdl/Display.h"
#include "engine/sdl/SdlRun.h"
#include "engine/ui/demo/DemoUiScene.h"
#include "platform/DesktopServices.h"

namespace {

constexpr const char* kNoDisplay = "pigmentus: no display: use --headless or --demo\n";

int PlayGame(const app::Options& options, platform::DesktopServices& services) {
    engine::SdlRunDef run;
    run.frames = options.frames;
    run.screenshot = options.screenshot;
    // Looking at a game played by hand: F12 saves what the window shows (development runs only).
    if (options.dev && !options.screenshotDir.empty()) {
        run.screenshotKeyDir = options.screenshotDir;
        run.firstKeyShotNumber = app::NextKeyShotNumber(options.screenshotDir);
    }
    if (options.demoUi)
        run.buildScene = [](engine::Engine&) { engine::BuildDemoUiScene(); };
    else
        run.buildScene = [&options](engine::Engine& engine) {
            app::StartGame(engine);
            if (!options.showDialog.empty()) app::ShowDialogWhenConsentIsDone(options.showDialog);
        };
    run.onPause = app::OnWindowPause;
    run.onResume = app::OnWindowResume;
    run.onQuit = app::OnWindowQuit;
    if (options.headless) {
        if (run.frames == 0) run.frames = 1;
        const int status = engine::RunHeadless(run);
        app::OnHeadlessRunEnd();
        return status;
    }
    // Only a window has native alert boxes; headless runs answer them as a development host.
    services.EnableNativeAlerts();
    const int status = engine::RunWindowed(run);
    if (status == engine::NoDisplayExitStatus) std::cerr << kNoDisplay;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    app::KeepLargeBuffersOffTheHeap();
    std::string error;
    auto options = app::ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "pigmentus: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << app::UsageText();
        return 0;
    }
    // Decided before any file is touched: a window nobody can see would spin forever.
    if (app::OpensWindow(*options) && !engine::DisplayAvailable()) {
        std::cerr << kNoDisplay;
        return engine::NoDisplayExitStatus;
    }
    // Held until the process ends: the data folder is this game's alone.
    engine::DataFolderLock folderLock;
    if (!app::PrepareProcess(*options, folderLock)) return app::FolderInUseExitStatus;
    // The desktop's web, reachability, device, locale and analytics for the whole run, made once
    // the data folder is this game's (the analytics records go there). Owned here rather than by
    // the process: a download still running at the end answers into the framework's queues, and
    // the last analytics lines are written, before the process's statics go.
    platform::DesktopServices desktopServices(app::DesktopServicesDefOf(*options));
    desktopServices.InstallRemoteConfig(app::RemoteConfigSettings(*options));
    if (options->autoplay > 0) return app::RunAutoplay(*options, std::cout);
    return PlayGame(*options, desktopServices);
}
