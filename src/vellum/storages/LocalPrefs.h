#pragma once
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "vellum/common/io/IOUtility.h"

namespace Vellum {

class Enc;

/// The framework's encrypted preference entries: key and value are encrypted with one cipher
/// (StorageSettings' localPrefsPassword and localPrefsSalt) and written both to the engine's
/// preference store and to the mirror key-value store "LocalPrefsKVS", which reads prefer. Loads
/// never fail: anything unreadable gives the caller's default and a warning. Main thread only.
class IOUtility::LocalPrefs {
public:
    static constexpr std::string_view MirrorName = "LocalPrefsKVS";

    /// Nothing for an empty key. An empty value is stored as "" (and then reads as absent).
    /// Never throws: a file that cannot be written keeps the entry in memory (logged once) and is
    /// written again at the next change.
    static void SetEncryptedString(const std::string& key, const std::string& value);
    static void SetEncryptedInt(const std::string& key, int value);
    static void SetEncryptedFloat(const std::string& key, float value);
    static void SetEncryptedDouble(const std::string& key, double value);
    /// Stored as "1" or "0".
    static void SetEncryptedBool(const std::string& key, bool value);
    /// Stored as the record's JSON.
    template <class T>
    static void SetEncryptedObject(const std::string& key, const T& record) {
        SetEncryptedString(
            key, nlohmann::ordered_json(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }

    /// The matching SetEncrypted..., then Save().
    static void SaveEncryptedString(const std::string& key, const std::string& value);
    static void SaveEncryptedInt(const std::string& key, int value);
    static void SaveEncryptedFloat(const std::string& key, float value);
    static void SaveEncryptedDouble(const std::string& key, double value);
    static void SaveEncryptedBool(const std::string& key, bool value);
    template <class T>
    static void SaveEncryptedObject(const std::string& key, const T& record) {
        SetEncryptedObject(key, record);
        Save();
    }

    /// Writes the preference store to disk, then the mirror when it has unsaved changes.
    static void Save();

    /// Mirror first, then the preference store (copied into the mirror), then a plain legacy
    /// entry under the unencrypted key (migrated to encrypted form on this read).
    static std::string LoadEncryptedString(const std::string& key, const std::string& defaultValue);
    /// defaultValue when the stored text does not parse.
    static int LoadEncryptedInt(const std::string& key, int defaultValue);
    static float LoadEncryptedFloat(const std::string& key, float defaultValue);
    static double LoadEncryptedDouble(const std::string& key, double defaultValue);
    /// True only for a stored "1"; defaultValue when nothing is stored.
    static bool LoadEncryptedBool(const std::string& key, bool defaultValue);
    /// The stored record, or nullopt when nothing (or nothing readable) is stored.
    template <class T>
    static std::optional<T> LoadEncryptedObject(const std::string& key) {
        const std::string text = LoadEncryptedString(key, "");
        if (text.empty()) return std::nullopt;
        try {
            T record{};
            from_json(nlohmann::ordered_json::parse(text), record);
            return record;
        } catch (const nlohmann::ordered_json::parse_error&) {
            // The parser's message quotes the stored text: name the problem only.
            engine::Log::Warning("IOUtility.LocalPrefs.LoadEncryptedObject: the record of key \"" + key +
                                 "\" is not JSON");
            return std::nullopt;
        } catch (const std::exception&) {
            engine::Log::Warning("IOUtility.LocalPrefs.LoadEncryptedObject: the record of key \"" + key +
                                 "\" does not hold the expected fields");
            return std::nullopt;
        }
    }

    /// Loads as the matching LoadEncrypted..., saves the result, returns it.
    static int LoadAndSaveEncryptedInt(const std::string& key, int defaultValue);
    static float LoadAndSaveEncryptedFloat(const std::string& key, float defaultValue);
    static bool LoadAndSaveEncryptedBool(const std::string& key, bool defaultValue);
    /// Reads the preference store only; a non-empty result is saved back.
    static std::string LoadAndSaveEncryptedString(const std::string& key, const std::string& defaultValue);

    /// Removes the entry from the preference store, then from the mirror.
    static void DeleteEncryptedKey(const std::string& key);
    /// Empties the whole preference store and the mirror (its file included).
    static void DeleteAll();
    /// DeleteAll, then lets the framework's managers write their in-memory records back. Defined
    /// with the start-up sequence (vellum/bootstrap), which knows every manager.
    static void DeleteExceptSettings();
    /// Whether the mirror or the preference store has the entry.
    static bool HasEncryptedKey(const std::string& key);

    /// The wrapper's cipher, built from StorageSettings on first use.
    static const Enc& Cipher();
    /// Drops the cipher so that changed settings take effect. Tests only.
    static void ResetForTesting();
};

}  // namespace Vellum
