#pragma once
#include <map>
#include <string>

namespace engine {

/// The engine's preference store: string, int and float entries kept in memory and written whole
/// to one file in the data directory on Save() (atomically: temp file, flush, fsync, rename).
/// Loading follows the rule for every stored file: a missing file is a first run; a damaged one is
/// moved aside and the store starts empty; one that cannot be read now is left untouched and the
/// store works in memory for the run. Reached statically as the engine's own preference API is;
/// the app and tests choose the file.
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
    /// Writes the file now. Returns false when it was not written: the entries stay in memory,
    /// StorageHealth records the failure (logged once) and the next Save tries again. A file that
    /// could not be read when opened is never replaced in that run.
    static bool Save();

    /// Points the store at a file and loads it (replacing what is in memory). Default:
    /// persistentDataPath()/prefs.json on first use.
    static void Open(const std::string& filePath);
    static std::string FilePath();
    /// Every key with its value rendered as text (inspection tools).
    static std::map<std::string, std::string> Snapshot();
};

}  // namespace engine
