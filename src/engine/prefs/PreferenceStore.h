#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace engine {

/// The engine's preference store: string, int and float entries kept in memory and written whole
/// to one file in the data directory on Save() (atomically: temp file, flush, fsync, rename).
/// An unreadable file starts the store empty with a warning. Reached statically as the engine's
/// own preference API is; the app and tests choose the file.
class PlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes the file now; returns false (and logs) when it could not be written.
    static bool Save();

    /// Points the store at a file and loads it (replacing what is in memory). Default:
    /// persistentDataPath()/prefs.json on first use.
    static void Open(const std::string& filePath);
    static std::string FilePath();
    /// Every key with its value rendered as text (inspection tools).
    static std::map<std::string, std::string> Snapshot();
};

}  // namespace engine
