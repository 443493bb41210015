/*
 * Holds the process-wide facts in one AppState that is created on first use. Setters store
 * overrides; getters prefer these and otherwise fall back to a built-in value, the environment or
 * the file system. Strings are read and written under the mutex and returned by value, so no
 * caller keeps a reference into the state after the lock is gone. The atomic flags are loaded and
 * stored without the lock.
 */
#include "engine/app/Application.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"

#ifndef PIG_VERSION
#error "PIG_VERSION must be defined by the build (src/engine/CMakeLists.txt)"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

// The facade's shared facts; strings behind a mutex because simulated SDKs read them from workers.
struct AppState {
    std::mutex mutex;
    std::string identifier = "com.pigmentus.game";
    std::string versionOverride;
    std::string productNameOverride;
    std::string dataPathOverride;
    std::string assetsPathOverride;
    // Optional rather than a sentinel, because every enumerator, Unknown included, can be a
    // deliberate override; the string overrides use empty for "not set".
    std::optional<SystemLanguage> languageOverride;
    std::atomic<RuntimePlatform> platform{RuntimePlatform::Android};
    std::atomic<bool> debugBuild{false};
    std::atomic<bool> quitRequested{false};
    std::string unusableDataPath;  // warned about once, not on every lookup
};

// Both statics are initialised once, on the first call, so the reset is registered only after the
// state it clears exists.
AppState& State() {
    static AppState state;
    // What the run gathered goes; what the app or a test set (folders, identifier, platform,
    // language) stays with its owner, so a test that sets nothing never reaches the real data folder.
    static const ProcessReset reset("Application", [] {
        std::lock_guard lock(state.mutex);
        state.quitRequested.store(false);
        state.unusableDataPath.clear();
    });
    return state;
}

// An unset variable comes back as a null pointer, which must not reach the std::string
// constructor; callers therefore see unset and empty as the same thing.
std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Tries HOME, then the user's password-database entry, then the current directory, so the result
// is not empty when HOME is missing.
std::string HomeFolder() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string DefaultDataPath() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
    // With XDG_DATA_HOME=/data the result is /data/pigmentus; with the relative value "data" it is
    // .local/share/pigmentus under the home folder.
    fs::path base = (!xdg.empty() && xdg.front() == '/') ? fs::path(xdg) : fs::path(HomeFolder()) / ".local" / "share";
    return (base / "pigmentus").string();
}

// An existing assets folder beside the executable wins over PIG_ASSETS_DIR. When neither is there,
// the path beside the executable is returned although no such folder exists, so callers must
// expect opening files in it to fail.
std::string DefaultAssetsPath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path nextToExe = ec ? fs::path("assets") : exe.parent_path() / "assets";
    if (fs::is_directory(nextToExe, ec)) return nextToExe.string();
    std::string env = EnvOrEmpty("PIG_ASSETS_DIR");
    if (!env.empty()) return env;
    return nextToExe.string();
}

// "zh_CN.UTF-8", "zh-Hans", "ja_JP", "C" -> the language the game distinguishes.
SystemLanguage LanguageOfLocale(std::string_view locale) {
    // "zh_CN.UTF-8" is cut to "zh_CN" here, then to the language "zh". When no separator is found,
    // substr receives npos and keeps the whole text.
    locale = locale.substr(0, locale.find_first_of(".@"));
    auto language = locale.substr(0, locale.find_first_of("_-"));
    if (language == "ja") return SystemLanguage::Japanese;
    if (language == "zh") {
        // Skips "zh" and its separator. The length check matters for a bare "zh", where substr(3)
        // would start past the end and throw.
        std::string_view rest = locale.size() > 3 ? locale.substr(3) : std::string_view();
        if (rest.starts_with("CN") || rest.starts_with("SG") || rest.starts_with("Hans")) {
            return SystemLanguage::ChineseSimplified;
        }
        // Any other Chinese locale lands here: zh_TW, zh_HK, zh-Hant and also a plain "zh".
        return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::English;
}

}  // namespace

std::string Application::version() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.versionOverride.empty() ? std::string(PIG_VERSION) : s.versionOverride;
}

void Application::SetVersion(const std::string& version) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.versionOverride = version;
}

std::string Application::productName() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.productNameOverride.empty() ? std::string("Pigmentus") : s.productNameOverride;
}

void Application::SetProductName(const std::string& name) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.productNameOverride = name;
}

std::string Application::identifier() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.identifier;
}

void Application::SetIdentifier(const std::string& id) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.identifier = id;
}

RuntimePlatform Application::platform() { return State().platform.load(); }
void Application::SetPlatform(RuntimePlatform platform) { State().platform.store(platform); }
bool Application::isDebugBuild() { return State().debugBuild.load(); }
void Application::SetDebugBuild(bool debug) { State().debugBuild.store(debug); }

// Works out the folder and tries to create it on every call, so one deleted during the run comes
// back at the next lookup. The path is returned even if creation fails.
std::string Application::persistentDataPath() {
    std::string path;
    {
        AppState& s = State();
        std::lock_guard lock(s.mutex);
        // Copied inside a short scope so that the file system work below runs without the lock.
        path = s.dataPathOverride;
    }
    if (path.empty()) path = DefaultDataPath();
    std::error_code ec;
    // A folder that already exists is not an error, so ec is set only when the path cannot be
    // made.
    fs::create_directories(path, ec);
    if (ec) {
        AppState& s = State();
        std::unique_lock lock(s.mutex);
        // Compares with the last path that failed: repeated lookups of one bad folder warn once,
        // while switching to a different bad folder warns again.
        if (s.unusableDataPath != path) {
            s.unusableDataPath = path;
            // Released before logging, because the mutex is not recursive and a log sink that
            // asked Application for a string would deadlock.
            lock.unlock();
            Log::Warning("Application: cannot create data folder " + path + ": " + ec.message());
        }
    }
    return path;
}

void Application::SetPersistentDataPath(const std::string& path) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.dataPathOverride = path;
}

SystemLanguage Application::systemLanguage() {
    {
        AppState& s = State();
        std::lock_guard lock(s.mutex);
        if (s.languageOverride) return *s.languageOverride;
    }
    // The first non-empty variable wins, as in the C library's own lookup.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty LC_ALL is skipped, but LC_ALL=C decides the answer as English even when LANG is
        // ja_JP.UTF-8.
        std::string value = EnvOrEmpty(name);
        if (!value.empty()) return LanguageOfLocale(value);
    }
    return SystemLanguage::English;
}

void Application::SetSystemLanguage(SystemLanguage language) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.languageOverride = language;
}

void Application::ClearSystemLanguageOverride() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.languageOverride.reset();
}

std::string Application::assetsPath() {
    {
        AppState& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.assetsPathOverride.empty()) return s.assetsPathOverride;
    }
    return DefaultAssetsPath();
}

void Application::SetAssetsPath(const std::string& path) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.assetsPathOverride = path;
}

// Only raises a flag, which stays up until ResetQuitRequest or the process reset lowers it.
void Application::Quit() { State().quitRequested.store(true); }
bool Application::isQuitRequested() { return State().quitRequested.load(); }
void Application::ResetQuitRequest() { State().quitRequested.store(false); }

}  // namespace engine
