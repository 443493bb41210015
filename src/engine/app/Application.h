#pragma once
#include <string>

namespace engine {

/// The platforms a build can report; the desktop build reports Android unless told otherwise.
enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer
};

/// The engine's system-language numbers (the subset the game distinguishes, same values as the
/// engine's enumeration).
enum class SystemLanguage : int {
    Chinese = 6,
    English = 10,
    Japanese = 22,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42
};

/// Application facts: version, identifier, platform, development mode, the persistent data
/// directory, the system language and the quit request. Set once by the app or a test at start-up.
class Application {
public:
    /// The CMake project version, e.g. "0.1.0", unless overridden.
    static std::string version();
    /// Overrides the version (a test of version rules); empty brings the project's back.
    static void SetVersion(const std::string& version);
    static std::string identifier();
    /// The name players see (dialogs say "Welcome to ..."), unless overridden.
    static std::string productName();
    /// Overrides the display name (a test of texts that carry it); empty brings the game's back.
    static void SetProductName(const std::string& name);
    static void SetIdentifier(const std::string& id);
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    /// The development mode (dummy ads, diagnostic logs); off unless --dev or a test sets it.
    static bool isDebugBuild();
    static void SetDebugBuild(bool debug);
    /// $XDG_DATA_HOME/pigmentus, else ~/.local/share/pigmentus, unless overridden. Created on demand.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    /// The language of the locale environment (LC_ALL, LC_MESSAGES, LANG), unless overridden.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    static void ClearSystemLanguageOverride();
    /// The folder assets are read from (next to the executable, or --assets DIR).
    static std::string assetsPath();
    static void SetAssetsPath(const std::string& path);
    /// Asks the main loop to stop after the current frame.
    static void Quit();
    static bool isQuitRequested();
    static void ResetQuitRequest();
};

}  // namespace engine
