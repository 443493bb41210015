#pragma once
#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

/// Process start-up shared by every way of running the game: the data and assets folders, the
/// preference file, the language of the run, development mode.
void PrepareProcess(const Options& options);

/// Registers the game's scenes with the engine and loads the first one.
void StartGame(engine::Engine& engine);

/// The window went to the background (minimised or hidden), came back, or is closing: told to
/// the framework's application-status detector, as the platform would.
void OnWindowPause();
void OnWindowResume();
void OnWindowQuit();

}  // namespace app
