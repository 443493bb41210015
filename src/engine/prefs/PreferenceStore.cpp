#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <variant>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/StorageHealth.h"
#include "engine/io/StoredFile.h"
#include "engine/prefs/PreferenceFile.h"

namespace engine {
namespace {

struct PrefsState {
    std::mutex mutex;
    bool opened = false;
    std::string path;
    PreferenceEntries entries;
    // Why the file must not be written this run ("" = it may): it holds data we could not read,
    // and replacing it with what little is in memory would destroy that data.
    std::string keepFileBecause;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Moves a damaged file aside; one that cannot be moved must not be saved over either.
void SetAside(PrefsState& s) {
    if (MoveAsideDamaged(s.path).empty()) s.keepFileBecause = "it is damaged and could not be moved aside";
}

// Reads the file into the entries by the rule for every stored file: missing gives a quiet first
// run; damaged is moved aside and gives an empty store; unavailable is left alone for the run.
void LoadLocked(PrefsState& s) {
    s.entries.clear();
    s.keepFileBecause.clear();
    s.opened = true;
    StoredRead read = ReadStoredFile(s.path);
    switch (read.outcome) {
        case StoredReadOutcome::Missing: return;
        case StoredReadOutcome::Unavailable:
            s.keepFileBecause = "it could not be read at start (" + read.reason + ")";
            StorageHealth::ReadUnavailable(s.path, read.reason);
            return;
        case StoredReadOutcome::Damaged:
            Log::Warning("PlayerPrefs: " + s.path + " is not a preference file (" + read.reason + "); starting empty");
            SetAside(s);
            return;
        case StoredReadOutcome::Ok: break;
    }
    PreferenceDecode decoded = DecodePreferences(read.bytes);
    read.bytes = {};
    switch (decoded.outcome) {
        case PreferenceDecode::Outcome::OutOfMemory:
            s.keepFileBecause = "it could not be read at start (" + decoded.reason + ")";
            StorageHealth::ReadUnavailable(s.path, decoded.reason);
            return;
        case PreferenceDecode::Outcome::Damaged:
            Log::Warning("PlayerPrefs: " + s.path + " is damaged (" + decoded.reason + "); starting empty");
            SetAside(s);
            return;
        case PreferenceDecode::Outcome::Ok: break;
    }
    s.entries = std::move(decoded.entries);
    if (!decoded.droppedKeys.empty()) {
        Log::Warning("PlayerPrefs: dropped " + std::to_string(decoded.droppedKeys.size()) + " malformed entries of " +
                     s.path);
    }
}

// Opens the default file on first use, so callers never see a store that silently saves nowhere.
PrefsState& Opened() {
    PrefsState& s = State();
    if (!s.opened) {
        s.path = (std::filesystem::path(Application::persistentDataPath()) / "prefs.json").string();
        RemoveStaleTemporaryFiles(s.path);
        LoadLocked(s);
    }
    return s;
}

template <typename T>
T GetTyped(const std::string& key, const T& defaultValue) {
    std::lock_guard lock(State().mutex);
    PrefsState& s = Opened();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;  // stored with another type
}

void SetValue(const std::string& key, PreferenceValue value) {
    std::lock_guard lock(State().mutex);
    Opened().entries[key] = std::move(value);
}

}  // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { SetValue(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped<std::string>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { SetValue(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return GetTyped<int>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { SetValue(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return GetTyped<float>(key, defaultValue); }

bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(State().mutex);
    return Opened().entries.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(State().mutex);
    Opened().entries.erase(key);
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(State().mutex);
    Opened().entries.clear();
}

bool PlayerPrefs::Save() {
    // Held across the write so two saves cannot land in the opposite order of their snapshots.
    std::lock_guard lock(State().mutex);
    PrefsState& s = Opened();
    if (!s.keepFileBecause.empty()) {
        StorageHealth::WriteFailed(s.path, "not replaced: " + s.keepFileBecause);
        return false;
    }
    std::string error;
    bool written = false;
    try {
        written = WriteFileAtomically(s.path, EncodePreferences(s.entries), &error);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    if (!written) {
        // The entries stay in memory; the next Save tries again.
        StorageHealth::WriteFailed(s.path, error);
        return false;
    }
    StorageHealth::WriteSucceeded(s.path);
    return true;
}

void PlayerPrefs::Open(const std::string& filePath) {
    std::lock_guard lock(State().mutex);
    PrefsState& s = State();
    s.path = filePath;
    RemoveStaleTemporaryFiles(s.path);
    LoadLocked(s);
}

std::string PlayerPrefs::FilePath() {
    std::lock_guard lock(State().mutex);
    return Opened().path;
}

std::map<std::string, std::string> PlayerPrefs::Snapshot() {
    std::lock_guard lock(State().mutex);
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : Opened().entries) out[key] = PreferenceText(value);
    return out;
}

}  // namespace engine
