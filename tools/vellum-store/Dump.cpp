/*
 * Builds one JSON report from a data folder. Dump checks the folder, then has a Dumper decode the
 * preference file and the object files in turn, and prints the finished tree at the end. A problem
 * does not stop the run: it is written to err at once and sets the Dumper's failed flag, which
 * both halves share. The exit code comes from that flag, so it is read only after both halves have
 * run.
 */
#include "Dump.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "CappedJson.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/StoredFile.h"
#include "engine/prefs/PreferenceFile.h"
#include "vellum/storages/KeyValueStore.h"

namespace vellum_store {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Only the file with exactly this name has its map entries decrypted one by one; other key/value
// maps are listed as they are.
constexpr std::string_view kMirrorName = "LocalPrefsKVS";

// Turns DecryptError into nullopt, because here a failed decryption is often an answer rather than
// an error: it tells a plain key or a plain file from an encrypted one.
std::optional<std::string> TryDecrypt(const Vellum::Enc& enc, std::string_view text) {
    try {
        return enc.DecryptString(text);
    } catch (const Vellum::DecryptError&) {
        return std::nullopt;
    }
}

// A name as it appears in a report: quoted and escaped, so a hostile file name cannot forge lines.
std::string Quoted(const std::string& name) { return Json(name).dump(-1, ' ', false, Json::error_handler_t::replace); }

// Object files are written as one line; an editor may add a line break.
std::string_view TrimLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    return text;
}

// Reads the data folder as it is: every file through ReadStoredFile, nothing opened for writing,
// no store of the engine or the framework involved, so a running game's files stay untouched.
class Dumper {
public:
    // Keeps references only, so the ciphers and the stream must outlive the Dumper.
    Dumper(const DumpCiphers& ciphers, std::ostream& err) : ciphers(ciphers), err(err) {}

    // Sorts the entries by whether their key decrypts with the localPrefs cipher. Returns null
    // when the file cannot be read or decoded as a whole; a dropped entry is only reported and
    // appears in neither group.
    Json Preferences(const fs::path& file) {
        const std::string subject = "prefs.json";
        auto bytes = Read(file, subject);
        if (!bytes) return nullptr;
        // The engine's own decoding, so what is shown is exactly what the game would load.
        const engine::PreferenceDecode content = engine::DecodePreferences(*bytes);
        if (content.outcome != engine::PreferenceDecode::Outcome::Ok) return Fail(subject + ": " + content.reason);
        for (const std::string& key : content.droppedKeys)
            Report(subject + ": entry " + Quoted(key) + " is malformed or out of range");
        Json encrypted = Json::object();
        Json plain = Json::object();
        for (const auto& [key, typed] : content.entries) {
            const std::string value = engine::PreferenceText(typed);
            auto plainKey = TryDecrypt(ciphers.localPrefs, key);
            if (!plainKey) {
                // A key that does not decrypt counts as a plain preference, not as a failure, so
                // nothing is reported and its value is shown as stored.
                plain[key] = value;
                continue;
            }
            encrypted[*plainKey] = DecryptValue(value, subject + ": preference " + Quoted(*plainKey));
        }
        // Each inner pair starts with a string, so the JSON library makes this an object with two
        // members and not an array of arrays.
        return {{"encrypted", encrypted}, {"plain", plain}};
    }

    Json ObjectStorage(const fs::path& folder) {
        Json files = Json::object();
        // With an error_code the filesystem calls report trouble through ec instead of throwing,
        // so a folder that cannot be listed still leaves a report.
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            Report("ObjectStorage: is not a folder");
            return files;
        }
        std::vector<std::string> names;
        fs::directory_iterator it(folder, ec);
        // Names collected before an error are kept, so the files found so far are still dumped.
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) names.push_back(it->path().filename().string());
        if (ec) Report("ObjectStorage: cannot be listed completely: " + ec.message());
        // Directory order is unspecified. Sorting makes two dumps of the same folder comparable,
        // since ordered_json keeps the order of insertion.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (engine::IsTemporaryFileName(name)) {  // a save in progress, or a killed one's leftover
                // A note leaves the failed flag alone, so a leftover file does not turn the exit
                // code into 1.
                Note("ObjectStorage " + Quoted(name) +
                     " is a temporary file of a save in progress or an interrupted one");
                continue;
            }
            if (engine::IsDamagedCopyName(name)) {
                Note("ObjectStorage " + Quoted(name) + " is a damaged file the game moved aside");
                continue;
            }
            files[name] = ObjectFile(folder / name, "ObjectStorage " + Quoted(name), name == kMirrorName);
        }
        return files;
    }

    bool Failed() const { return failed; }

private:
    std::optional<std::string> Read(const fs::path& path, const std::string& subject) {
        engine::StoredRead read = engine::ReadStoredFile(path.string());
        if (read.Ok()) return std::move(read.bytes);
        if (read.outcome == engine::StoredReadOutcome::Missing)
            Report(subject + ": does not exist");
        else
            Report(subject + ": " + read.reason);
        return std::nullopt;
    }

    // Decrypts the trimmed text, or falls back to the untouched content, and parses the result. A
    // key/value document is then flattened into one object; other JSON is returned whole.
    Json ObjectFile(const fs::path& path, const std::string& subject, bool isMirror) {
        auto content = Read(path, subject);
        if (!content) return nullptr;
        // Storages may be written encrypted or plain; try the cipher first.
        auto decrypted = TryDecrypt(ciphers.objectStorage, TrimLineEnd(*content));
        std::string why;
        auto document = ParseCappedJson(decrypted ? *decrypted : *content, &why);
        if (!document)
            return Fail(subject + (decrypted ? ": decrypts but " : ": does not decrypt, and as plain text ") + why);
        // Both members are needed to treat the document as a key/value map. A document with only
        // "keys", say, is shown unchanged.
        if (!document->is_object() || !document->contains("keys") || !document->contains("values"))
            return std::move(*document);
        // The map sorts by stored key, so the mirror's entries come out in the order of their
        // encrypted keys, not of the plain ones.
        std::map<std::string, std::string> map;
        try {
            map = Vellum::Storages::KeyValueMapFromJson(*document);
        } catch (const std::exception& e) {
            return Fail(subject + ": " + e.what());
        }
        Json entries = Json::object();
        int undecryptable = 0;
        for (const auto& [key, value] : map) {
            // Outside the mirror, keys and values are already readable once the file itself is
            // decrypted.
            if (!isMirror) {
                entries[key] = value;
                continue;
            }
            auto plainKey = TryDecrypt(ciphers.localPrefs, key);
            if (!plainKey) {
                // Unlike in Preferences, every key of the mirror is expected to decrypt. Failures
                // are counted and reported together: three bad keys give three null entries but
                // one line on err.
                ++undecryptable;
                entries[key] = nullptr;
                continue;
            }
            entries[*plainKey] = DecryptValue(value, subject + ": preference " + Quoted(*plainKey));
        }
        if (undecryptable > 0) Report(subject + ": " + std::to_string(undecryptable) + " key(s) do not decrypt");
        return entries;
    }

    Json DecryptValue(const std::string& value, const std::string& what) {
        // An empty value is shown as empty without trying the cipher, so it is not reported as a
        // failure.
        if (value.empty()) return "";
        auto plain = TryDecrypt(ciphers.localPrefs, value);
        if (!plain) return Fail(what + ": value does not decrypt");
        return *plain;
    }

    // Returns null so that a caller can report a problem and fill the value's place in one
    // statement.
    Json Fail(const std::string& message) {
        Report(message);
        return nullptr;
    }
    void Report(const std::string& message) {
        err << "vellum-store: " << message << '\n';
        // Never reset, so a single report anywhere makes the exit code 1.
        failed = true;
    }
    void Note(const std::string& message) { err << "vellum-store: note: " << message << '\n'; }

    const DumpCiphers& ciphers;
    std::ostream& err;
    bool failed = false;
};

}  // namespace

int Dump(const std::string& dataDir, const DumpCiphers& ciphers, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // Also false when the path is missing or cannot be queried. Nothing is printed on out in that
    // case.
    if (!fs::is_directory(dataDir, ec)) {
        err << "vellum-store: " << Quoted(dataDir) << " is not a folder\n";
        return 1;
    }
    Dumper dumper(ciphers, err);
    Json document;
    document["preferences"] = dumper.Preferences(fs::path(dataDir) / "prefs.json");
    document["objectStorage"] = dumper.ObjectStorage(fs::path(dataDir) / "ObjectStorage");
    // Decrypted text can hold bytes that are not valid UTF-8, on which dump would throw by
    // default; the replace handler substitutes them instead.
    out << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return dumper.Failed() ? 1 : 0;
}

}  // namespace vellum_store
