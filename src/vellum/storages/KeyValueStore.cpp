/*
 * Holds named text maps in memory and writes each one to object storage as two parallel JSON
 * lists. Single-key edits end in Changed, which marks the store dirty and saves at once unless
 * auto-save is off. A failed write leaves the mark set, so the next Save tries again. The JSON
 * functions at the end define the stored form and reject lists that do not pair up.
 */
#include "vellum/storages/KeyValueStore.h"

#include <memory>
#include <set>
#include <utility>

#include "engine/core/ProcessResets.h"
#include "vellum/storages/JsonField.h"
#include "vellum/storages/KeyValueStoreRepository.h"
#include "vellum/storages/StorageKey.h"

namespace Vellum::Storages {

namespace {

// A function-local static is built on first use, so callers do not depend on the order in which
// source files initialise their globals.
std::unique_ptr<KeyValueStoreRepository>& RepoSlot() {
    static std::unique_ptr<KeyValueStoreRepository> repo;
    return repo;
}

// An absent list reads as empty, so a bare {} document loads as an empty store.
std::vector<std::string> TextList(const nlohmann::ordered_json& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end()) return {};
    if (!it->is_array()) throw DamagedRecordError(std::string("\"") + name + "\" is not a list");
    std::vector<std::string> out;
    out.reserve(it->size());
    for (const auto& item : *it) {
        if (!item.is_string()) throw DamagedRecordError(std::string("\"") + name + "\" holds a value that is not text");
        out.push_back(item.get<std::string>());
    }
    return out;
}

}  // namespace

KeyValueStore& KeyValueStore::Get(const std::string& name) { return Repo().Get(name); }

// The repository is built on demand and again after a reset, while the static hook is registered
// only once. References to stores obtained before a reset dangle afterwards, because the
// repository owns them.
KeyValueStoreRepository& KeyValueStore::Repo() {
    auto& repo = RepoSlot();
    if (!repo) {
        repo = std::make_unique<KeyValueStoreRepository>(ObjectStorage::Default());
        static const engine::ProcessReset reset("KeyValueStore::Repo", [] { ResetRepoForTesting(); });
    }
    return *repo;
}

void KeyValueStore::ResetRepoForTesting() { RepoSlot().reset(); }

KeyValueStore::KeyValueStore(std::string key_, ObjectStorage& storage_) : key(std::move(key_)), storage(&storage_) {
    ValidateStorageKey(key);
}

void KeyValueStore::Load() {
    if (isDirty) engine::Log::Warning("KVS:" + key + " is marked dirty");
    storage->Overwrite(key, *this);
    isDirty = false;
}

// A clean store returns true without touching storage; otherwise the dirty flag falls only when
// the write succeeds, and the result reports that.
bool KeyValueStore::Save() {
    if (!isDirty) return true;
    if (storage->Save(key, *this)) isDirty = false;
    return !isDirty;
}

// The old value is not compared, so storing an equal text still counts as a change and is written.
void KeyValueStore::SetText(const std::string& k, std::string text) {
    keyValues[k] = std::move(text);
    Changed();
}

// Save's result is dropped on purpose: after a failure isDirty stays true and carries the retry.
void KeyValueStore::Changed() {
    isDirty = true;
    if (autoSave) Save();
}

// Two cases give the default: the key is absent, or its text does not parse as an int.
int KeyValueStore::GetInt(const std::string& k, int defaultValue) const {
    auto it = keyValues.find(k);
    if (it == keyValues.end()) return defaultValue;
    return ValueText::ParseNumberLenient<int>(it->second).value_or(defaultValue);
}

float KeyValueStore::GetFloat(const std::string& k, float defaultValue) const {
    auto it = keyValues.find(k);
    if (it == keyValues.end()) return defaultValue;
    return ValueText::ParseNumberLenient<float>(it->second).value_or(defaultValue);
}

bool KeyValueStore::GetBool(const std::string& k, bool defaultValue) const {
    auto it = keyValues.find(k);
    if (it == keyValues.end()) return defaultValue;
    return ValueText::ParseBool(it->second).value_or(defaultValue);
}

std::string KeyValueStore::GetString(const std::string& k, const std::string& defaultValue) const {
    auto it = keyValues.find(k);
    return it == keyValues.end() ? defaultValue : it->second;
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> out;
    out.reserve(keyValues.size());
    for (const auto& entry : keyValues) out.push_back(entry.first);
    return out;
}

// An absent key returns before Changed, so it neither dirties the store nor causes a write.
bool KeyValueStore::Remove(const std::string& k) {
    if (keyValues.erase(k) == 0) return false;
    Changed();
    return true;
}

// Bypasses Changed, which would write an empty file instead of deleting it. Only a failed deletion
// leaves the store dirty, so that a later Save overwrites the old file with the empty map.
void KeyValueStore::RemoveAll() {
    engine::Log::Info("Remove all keys of KVS:" + key);
    keyValues.clear();
    isDirty = storage->Remove(key) == RemoveResult::Failed;
}

// The guard copies the current setting before it is switched off, so nested scopes put back the
// outer scope's false. If action throws, unwinding skips Save but still runs the guard. Save is
// called directly, so the write happens even when auto-save was off beforehand.
void KeyValueStore::SetMultiKeysScope(const std::function<void()>& action) {
    struct RestoreAutoSave {
        KeyValueStore& store;
        bool previous;
        ~RestoreAutoSave() { store.autoSave = previous; }
    } restore{*this, autoSave};
    autoSave = false;
    if (action) action();
    Save();
}

// Entries pair up by index, so two keys with one value are rejected rather than cut short. A
// repeated key makes emplace report false and throws, instead of one value silently winning.
std::map<std::string, std::string> KeyValueMapFromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) throw DamagedRecordError("a key-value store file holds a JSON object");
    auto keys = TextList(json, "keys");
    auto values = TextList(json, "values");
    if (keys.size() != values.size()) throw DamagedRecordError("\"keys\" and \"values\" differ in length");
    std::map<std::string, std::string> map;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!map.emplace(std::move(keys[i]), std::move(values[i])).second)
            throw DamagedRecordError("a key appears twice in \"keys\"");
    return map;
}

// One pass over the map fills both lists, which keeps their indexes matched: a=1, b=2 becomes
// {"keys":["a","b"],"values":["1","2"]}.
void to_json(nlohmann::ordered_json& json, const KeyValueStore& store) {
    auto keys = nlohmann::ordered_json::array();
    auto values = nlohmann::ordered_json::array();
    for (const auto& [k, v] : store.keyValues) {
        keys.push_back(k);
        values.push_back(v);
    }
    json = nlohmann::ordered_json::object();
    json["keys"] = std::move(keys);
    json["values"] = std::move(values);
}

// The new map is complete before the assignment starts, so a throw leaves the old contents in
// place.
void from_json(const nlohmann::ordered_json& json, KeyValueStore& store) {
    store.keyValues = KeyValueMapFromJson(json);
}

}  // namespace Vellum::Storages
