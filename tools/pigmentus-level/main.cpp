#include <iostream>
#include <string>
#include <vector>

#include "LevelTool.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    // The tool reports each problem itself, in one line; the engine's own log would repeat it.
    engine::Log::SetLevel(engine::LogLevel::None);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunLevelTool(args, std::cout, std::cerr, PIG_LEVEL_DEFAULT_ASSETS);
}
