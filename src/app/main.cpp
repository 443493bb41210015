#include <cstdio>
#include <iostream>

#include "app/EngineDemo.h"
#include "app/Options.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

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
    if (!options->dataDir.empty()) engine::Application::SetPersistentDataPath(options->dataDir);
    if (!options->assetsDir.empty()) engine::Application::SetAssetsPath(options->assetsDir);
    engine::Application::SetDebugBuild(options->dev);

    int frames = options->frames > 0 ? options->frames : 120;
    std::cout << app::RunEngineDemo(frames) << "\n";
    return 0;
}
