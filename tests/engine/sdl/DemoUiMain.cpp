// A small program for the window test and the demo screenshot: the widget showcase scene in the
// real window (or headless), for a number of frames.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "engine/sdl/SdlRun.h"
#include "engine/ui/demo/DemoUiScene.h"

int main(int argc, char** argv) {
    engine::SdlRunDef def;
    def.frames = 60;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless")
            headless = true;
        else if (a == "--frames" && i + 1 < argc)
            def.frames = std::atoi(argv[++i]);
        else if (a == "--screenshot" && i + 1 < argc)
            def.screenshot = argv[++i];
        else {
            std::cerr << "usage: demo_ui_window [--headless] [--frames N] [--screenshot PATH]\n";
            return 2;
        }
    }
    def.buildScene = [](engine::Engine&) { engine::BuildDemoUiScene(); };
    return headless ? engine::RunHeadless(def) : engine::RunWindowed(def);
}
