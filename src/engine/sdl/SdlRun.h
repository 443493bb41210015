#pragma once
#include <functional>
#include <string>

#include "engine/sdl/Window.h"

namespace engine {

class Engine;

/// What a run of the engine on SDL does: how many frames (0 = until quit), and whether the last
/// frame is saved as a PNG screenshot.
struct SdlRunDef {
    int frames = 0;
    std::string screenshot;  // "" = none
    /// Windowed runs: when set, F12 saves the frame as shot-NNN.png in this folder (a development
    /// aid for looking at a game played by hand; "" = the key does nothing).
    std::string screenshotKeyDir;
    /// The number of the key's first shot of this run (the app continues an earlier run's).
    int firstKeyShotNumber = 1;
    /// Builds the first scene once the engine exists (register and load scenes here).
    std::function<void(Engine&)> buildScene;
    /// Called when the window is minimised and restored (the app pauses its services).
    std::function<void()> onPause;
    std::function<void()> onResume;
    /// Called once when a windowed run ends (the window closed, Quit, or the frames ran out).
    std::function<void()> onQuit;
    WindowDef window;          // windowed runs
    int headlessWidth = 1080;  // headless runs, pixels
    int headlessHeight = 1920;
};

/// The exit status of a windowed run that found no display to open its window on.
inline constexpr int NoDisplayExitStatus = 2;

/// Opens the window and runs frames on a real clock with the window's events and renderer, until
/// the window closes, Application::Quit, or `frames` ran; then saves the screenshot if asked.
/// Returns the process exit status: 0; NoDisplayExitStatus at once, before the scene is built,
/// when SDL video does not start or would only draw offscreen; 1 when the window or the
/// screenshot failed.
int RunWindowed(const SdlRunDef& def);
/// The same loop without a display: SDL's software renderer on a memory surface, a manual clock
/// stepped 1/60 s per frame, no input. `frames` 0 runs one frame.
int RunHeadless(const SdlRunDef& def);

}  // namespace engine
