#pragma once
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "vellum/common/TypeName.h"
#include "vellum/storages/ObjectStorage.h"
#include "vellum/storages/ValueText.h"

namespace Vellum::Storages {

class KeyValueStoreRepository;

/// A named map of text keys to text values kept in one object-storage file (the store's name is
/// its file name). With AutoSave on, every change rewrites the file at once; SetMultiKeysScope
/// groups changes into one write. A write that fails never reaches the caller: the change stays in
/// memory and the store stays dirty until a later write succeeds. Shared per name through a
/// repository; main thread only.
class KeyValueStore {
public:
    /// The shared store of that name from Repo().
    static KeyValueStore& Get(const std::string& name);
    /// The process-wide repository over ObjectStorage::Default().
    static KeyValueStoreRepository& Repo();
    /// Drops the process-wide repository and its stores. Tests only.
    static void ResetRepoForTesting();

    /// An empty store; key must be a plain file name (std::invalid_argument otherwise). storage
    /// must outlive the store.
    KeyValueStore(std::string key, ObjectStorage& storage);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Replaces the contents with the file's (unsaved changes are dropped, with a warning);
    /// a missing, damaged or unavailable file leaves the contents as they are.
    void Load();
    /// Writes the file when there are unsaved changes; returns whether none are left unwritten.
    /// Never throws: a failed write is logged once and retried at the next change or Save.
    bool Save();

    /// Stores value's text form (see ValueText) under key.
    template <class T>
    void Set(const std::string& key, const T& value) {
        SetText(key, ValueText::Format(value));
    }

    /// The value converted to T; T's default when absent or when it does not convert (logged as
    /// an error).
    template <class T>
    T Get(const std::string& key) const;

    /// Lenient reads: defaultValue when absent or unparsable.
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    /// "True"/"False" in any letter case; defaultValue otherwise.
    bool GetBool(const std::string& key, bool defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;

    /// Every key with Get<T> of its value.
    template <class T>
    std::map<std::string, T> LoadAll() const {
        std::map<std::string, T> all;
        for (const auto& [k, v] : keyValues) all.emplace(k, Get<T>(k));
        return all;
    }

    bool HasKey(const std::string& key) const { return keyValues.count(key) != 0; }
    std::vector<std::string> Keys() const;
    /// Removes key; returns whether it was present (nothing is written when it was not).
    bool Remove(const std::string& key);
    /// Empties the store and deletes its file (when the file cannot go, the empty store is written
    /// over it at the next change or Save).
    void RemoveAll();
    /// Runs action with AutoSave off and then saves once; AutoSave is restored even when action
    /// throws (its changes then stay pending until the next write).
    void SetMultiKeysScope(const std::function<void()>& action);

    bool AutoSave() const { return autoSave; }
    void SetAutoSave(bool value) { autoSave = value; }
    bool IsDirty() const { return isDirty; }
    /// The store's name, also its object-storage key.
    const std::string& Name() const { return key; }
    ObjectStorage& Storage() const { return *storage; }

    /// The live contents (ordered by key).
    const std::map<std::string, std::string>& Entries() const { return keyValues; }

    friend void to_json(nlohmann::ordered_json& json, const KeyValueStore& store);
    /// Reads {"keys":[...],"values":[...]}; throws, leaving the store unchanged, when the two lists
    /// do not form a map (not text, lengths differ, a key repeats).
    friend void from_json(const nlohmann::ordered_json& json, KeyValueStore& store);

private:
    void SetText(const std::string& key, std::string text);
    void Changed();

    std::map<std::string, std::string> keyValues;
    bool isDirty = false;
    std::string key;
    ObjectStorage* storage;
    bool autoSave = true;
};

/// Turns a stored {"keys":[...],"values":[...]} document into a map; throws DamagedRecordError
/// (a std::runtime_error) when the lists do not form one.
std::map<std::string, std::string> KeyValueMapFromJson(const nlohmann::ordered_json& json);

template <class T>
T KeyValueStore::Get(const std::string& k) const {
    auto it = keyValues.find(k);
    if (it == keyValues.end()) return T{};
    const std::string& text = it->second;
    try {
        if constexpr (std::is_same_v<T, std::string>) {
            return text;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (auto b = ValueText::ParseBool(text)) return *b;
        } else if constexpr (ValueText::IsSupportedPrimitive<T>) {
            if (auto n = ValueText::ParseNumberStrict<T>(text)) return *n;
        } else if constexpr (ValueText::IsPrimitive<T>) {
            engine::Log::Error("Unsupported primitive type:" + SimpleTypeNameOf<T>());
            return T{};
        } else {
            return nlohmann::ordered_json::parse(text).template get<T>();
        }
    } catch (const nlohmann::ordered_json::parse_error&) {
        // The parser's message quotes the stored text: name the problem only.
        engine::Log::Error("KeyValueStore.Get: KVS:" + key + " key:" + k + ": the value is not JSON, so not a " +
                           SimpleTypeNameOf<T>());
        return T{};
    } catch (const std::exception&) {
        engine::Log::Error("KeyValueStore.Get: KVS:" + key + " key:" + k +
                           ": the value does not hold the fields of a " + SimpleTypeNameOf<T>());
        return T{};
    }
    engine::Log::Error("KeyValueStore.Get: KVS:" + key + " key:" + k + ": the value does not read as " +
                       SimpleTypeNameOf<T>());
    return T{};
}

}  // namespace Vellum::Storages
