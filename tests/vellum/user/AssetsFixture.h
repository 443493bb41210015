#pragma once
#include <string>

#include "engine/app/Application.h"

namespace vellum_test {

/// Reads settings assets from tests/vellum/user/Settings, the example a game on the framework
/// would author: achievements of each kind and two skin groups locked behind them.
class ExampleSettings {
public:
    ExampleSettings() : previous(engine::Application::assetsPath()) {
        engine::Application::SetAssetsPath(std::string(PIG_SOURCE_DIR) + "/tests/vellum/user");
    }
    ~ExampleSettings() { engine::Application::SetAssetsPath(previous); }
    ExampleSettings(const ExampleSettings&) = delete;
    ExampleSettings& operator=(const ExampleSettings&) = delete;

private:
    std::string previous;
};

}  // namespace vellum_test
