#include <iostream>

#include "app/AutoplayRun.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/sdl/SdlRun.h"
#include "engine/ui/demo/DemoUiScene.h"

namespace {

int PlayGame(const app::Options& options) {
    engine::SdlRunDef run;
    run.frames = options.frames;
    run.screenshot = options.screenshot;
    if (options.demoUi)
        run.buildScene = [](engine::Engine&) { engine::BuildDemoUiScene(); };
    else
        run.buildScene = [](engine::Engine& engine) { app::StartGame(engine); };
    run.onPause = app::OnWindowPause;
    run.onResume = app::OnWindowResume;
    run.onQuit = app::OnWindowQuit;
    if (options.headless) {
        if (run.frames == 0) run.frames = 1;
        return engine::RunHeadless(run);
    }
    return engine::RunWindowed(run);
}

}  // namespace

int main(int argc, char** argv) {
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
    app::PrepareProcess(*options);
    if (options->autoplay > 0) return app::RunAutoplay(*options, std::cout);
    return PlayGame(*options);
}
