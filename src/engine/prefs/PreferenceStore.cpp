#include "engine/prefs/PreferenceStore.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using json = nlohmann::ordered_json;

// File layout: {"format": 1, "entries": {"key": {"type": "int"|"float"|"string", "value": ...}}}.
// The type travels with each entry so an int stays an int and a float a float across a reload.
constexpr int kFormat = 1;

struct PrefsState {
    std::mutex mutex;
    bool opened = false;
    std::string path;
    std::map<std::string, Value> entries;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

std::string FloatText(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

json EncodeFloat(float f) {
    // JSON has no NaN or infinity; those travel as text.
    if (std::isfinite(f)) return static_cast<double>(f);
    return FloatText(f);
}

std::optional<float> DecodeFloat(const json& v) {
    if (v.is_number()) return static_cast<float>(v.get<double>());
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::string Encode(const std::map<std::string, Value>& entries) {
    json doc;
    doc["format"] = kFormat;
    json& out = doc["entries"] = json::object();
    for (const auto& [key, value] : entries) {
        json e;
        if (const int* i = std::get_if<int>(&value)) {
            e["type"] = "int";
            e["value"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            e["type"] = "float";
            e["value"] = EncodeFloat(*f);
        } else {
            e["type"] = "string";
            e["value"] = std::get<std::string>(value);
        }
        out[key] = std::move(e);
    }
    // Replace invalid UTF-8 rather than throw: a bad string must not make the whole store unsavable.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<Value> DecodeEntry(const json& e) {
    if (!e.is_object() || !e.contains("type") || !e.contains("value") || !e["type"].is_string()) {
        return std::nullopt;
    }
    const std::string& type = e["type"].get_ref<const std::string&>();
    const json& v = e["value"];
    if (type == "int" && v.is_number_integer()) {
        auto wide = v.get<long long>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return std::nullopt;
        return Value(static_cast<int>(wide));
    }
    if (type == "float") {
        if (auto f = DecodeFloat(v)) return Value(*f);
        return std::nullopt;
    }
    if (type == "string" && v.is_string()) return Value(v.get<std::string>());
    return std::nullopt;
}

// Replaces the entries with the file's; an absent file is a first run, anything unreadable a warning.
void LoadLocked(PrefsState& s) {
    s.entries.clear();
    s.opened = true;
    std::error_code ec;
    if (!std::filesystem::exists(s.path, ec)) return;
    std::optional<std::string> bytes = ReadFile(s.path);
    if (!bytes) {
        Log::Warning("PlayerPrefs: cannot read " + s.path + "; starting empty");
        return;
    }
    json doc = json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) {
        Log::Warning("PlayerPrefs: " + s.path + " is malformed or truncated; starting empty");
        return;
    }
    int dropped = 0;
    for (const auto& [key, e] : doc["entries"].items()) {
        if (auto value = DecodeEntry(e)) s.entries[key] = std::move(*value);
        else ++dropped;
    }
    if (dropped > 0) {
        Log::Warning("PlayerPrefs: dropped " + std::to_string(dropped) + " malformed entries of " + s.path);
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

void SetValue(const std::string& key, Value value) {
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
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetTyped<float>(key, defaultValue);
}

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
    std::string error;
    if (!WriteFileAtomically(s.path, Encode(s.entries), &error)) {
        Log::Error("PlayerPrefs: cannot save: " + error);
        return false;
    }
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
    for (const auto& [key, value] : Opened().entries) {
        if (const int* i = std::get_if<int>(&value)) out[key] = std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value)) out[key] = FloatText(*f);
        else out[key] = std::get<std::string>(value);
    }
    return out;
}

}  // namespace engine
