#include "Dump.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/AtomicFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "vellum/storages/KeyValueStore.h"

namespace vellum_store {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

std::optional<std::string> TryDecrypt(const Vellum::Enc& enc, const std::string& text) {
    try {
        return enc.DecryptString(text);
    } catch (const Vellum::DecryptError&) {
        return std::nullopt;
    }
}

// A writer killed mid-save leaves "<name>.tmp.XXXXXX" beside the file; it is not a stored object.
bool IsLeftoverTemporary(const std::string& name) {
    auto pos = name.rfind(".tmp.");
    return pos != std::string::npos && name.size() - pos == 11;
}

class Dumper {
public:
    Dumper(const DumpCiphers& ciphers, std::ostream& err) : ciphers(ciphers), err(err) {}

    Json Preferences(const std::string& prefsFile) {
        Json encrypted = Json::object();
        Json plain = Json::object();
        if (!fs::exists(prefsFile)) {
            Report("preferences: " + prefsFile + " does not exist");
            return {{"encrypted", encrypted}, {"plain", plain}};
        }
        engine::PlayerPrefs::Open(prefsFile);
        for (const auto& [key, value] : engine::PlayerPrefs::Snapshot()) {
            auto plainKey = TryDecrypt(ciphers.localPrefs, key);
            if (!plainKey) {
                plain[key] = value;
                continue;
            }
            encrypted[*plainKey] = DecryptValue(value, "preference " + *plainKey);
        }
        return {{"encrypted", encrypted}, {"plain", plain}};
    }

    Json ObjectStorage(const fs::path& folder) {
        Json files = Json::object();
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            Report("object storage: " + folder.string() + " is not a folder");
            return files;
        }
        std::vector<fs::path> paths;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file()) paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            const std::string name = path.filename().string();
            if (IsLeftoverTemporary(name)) {
                err << "vellum-store: note: " << name << " is a temporary file left by an interrupted save\n";
                continue;
            }
            files[name] = ObjectFile(path, name);
        }
        return files;
    }

    bool Failed() const { return failed; }

private:
    Json ObjectFile(const fs::path& path, const std::string& name) {
        auto content = engine::ReadFile(path.string());
        if (!content) return Fail("object " + name + ": cannot be read");
        std::string text = *content;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // Storages may be written encrypted or plain; try the cipher first.
        auto json = TryDecrypt(ciphers.objectStorage, text).value_or(*content);
        Json document;
        try {
            document = Json::parse(json);
        } catch (const std::exception&) {
            return Fail("object " + name + ": does not decrypt or is not JSON");
        }
        if (!document.is_object() || !document.contains("keys") || !document.contains("values")) return document;
        std::map<std::string, std::string> map;
        try {
            map = Vellum::Storages::KeyValueMapFromJson(document);
        } catch (const std::exception& e) {
            return Fail("object " + name + ": " + e.what());
        }
        Json entries = Json::object();
        const bool isMirror = name == "LocalPrefsKVS";
        for (const auto& [key, value] : map) {
            if (!isMirror) {
                entries[key] = value;
                continue;
            }
            auto plainKey = TryDecrypt(ciphers.localPrefs, key);
            if (!plainKey) {
                entries[key] = Fail("object " + name + ": key " + key + " does not decrypt");
                continue;
            }
            entries[*plainKey] = DecryptValue(value, "object " + name + ": " + *plainKey);
        }
        return entries;
    }

    Json DecryptValue(const std::string& value, const std::string& what) {
        if (value.empty()) return "";
        auto plain = TryDecrypt(ciphers.localPrefs, value);
        if (!plain) return Fail(what + ": value does not decrypt");
        return *plain;
    }

    Json Fail(const std::string& message) {
        Report(message);
        return nullptr;
    }
    void Report(const std::string& message) {
        err << "vellum-store: " << message << '\n';
        failed = true;
    }

    const DumpCiphers& ciphers;
    std::ostream& err;
    bool failed = false;
};

}  // namespace

int Dump(const std::string& dataDir, const DumpCiphers& ciphers, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        err << "vellum-store: " << dataDir << " is not a folder\n";
        return 1;
    }
    Dumper dumper(ciphers, err);
    Json document;
    document["preferences"] = dumper.Preferences((fs::path(dataDir) / "prefs.json").string());
    document["objectStorage"] = dumper.ObjectStorage(fs::path(dataDir) / "ObjectStorage");
    out << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return dumper.Failed() ? 1 : 0;
}

}  // namespace vellum_store
