#pragma once
#include <string>
#include "app/Options.h"
#include "platform/DesktopServices.h"

namespace engine {
class DataFolderLock;
class Engine;
}  // namespace engine

namespace app {

/// The exit status of a game started on a data folder another running game owns.
inline constexpr int FolderInUseExitStatus = 3;

/// Process start-up shared by every way of running the game: the data and assets folders, the
/// data folder's lock (taken before any file in it is opened), the log and preference files, the
/// language of the run, development mode. Returns false, having told the player (a message box
/// for a windowed run, else one line on stderr) and touched no file, when another game owns the
/// folder. A folder that cannot be locked (a file, read-only) is not another game: the run goes
/// on, keeping in memory what it cannot save, and the log says so.
bool PrepareProcess(const Options& options, engine::DataFolderLock& folderLock);

/// Where this run's remote values come from (--remote-config, else the document shipped in the
/// assets) and where their layers are kept (the data folder). After PrepareProcess.
platform::remote_config::DesktopRemoteConfig::Settings RemoteConfigSettings(const Options& options);

/// What the desktop's services take from the command line and the prepared data folder.
platform::DesktopServices::Def DesktopServicesDefOf(const Options& options);

/// Registers the game's scenes with the engine and loads the first one.
void StartGame(engine::Engine& engine);
/// Opens one of the framework's dialogs ("rate" with three stars lit, "update", "busy") as soon as
/// consent is done, for a look or a screenshot.
void ShowDialogWhenConsentIsDone(const std::string& name);

/// The window went to the background (minimised or hidden), came back, or is closing: told to
/// the framework's application-status detector, as the platform would. Going to the background
/// and closing save the preference store, as the engine's store does on a device.
void OnWindowPause();
void OnWindowResume();
void OnWindowQuit();

/// A run without a window (headless frames, autoplay) ends: the preference store is saved as on
/// quitting.
void OnHeadlessRunEnd();

}  // namespace app
