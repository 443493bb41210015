// The save inspector's dump: whatever stands in a data folder, it reports each bad entry by name,
// still prints the good ones, says so in its exit status, and leaves the folder exactly as it was.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "CappedJson.h"
#include "Dump.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/HostileFiles.h"
#include "engine/io/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using engine::testhelp::TempFolder;

// Long enough that cutting a file in half lands inside it: a report quoting the bytes around a
// parse error would show it.
const std::string kSecret = "s3cr3t-" + std::string(300, 'x');

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct DumpRun {
    int status;
    Json out;
    std::string err;
};

// A data folder as a game leaves it: prefs.json with plain and encrypted entries, the encrypted
// preference mirror and a plain key-value store under ObjectStorage/.
class DumpFolder : public ::testing::Test {
protected:
    DumpFolder() : ciphers{Vellum::Enc("prefs pass", "prefs salt"), Vellum::Enc("storage pass", "ObjectStorage")} {}

    std::string Prefs() const { return dir.File("prefs.json"); }
    std::string Object(const std::string& name) const { return (dir.path() / "ObjectStorage" / name).string(); }

    std::string GoodPrefs() const {
        Json entries = {{"note", {{"type", "string"}, {"value", kSecret}}},
                        {"count", {{"type", "int"}, {"value", 7}}},
                        {ciphers.localPrefs.EncryptString("volume"),
                         {{"type", "string"}, {"value", ciphers.localPrefs.EncryptString("0.5")}}}};
        return Json{{"format", 1}, {"entries", entries}}.dump();
    }
    std::string GoodProgress() const { return Json{{"keys", {"token"}}, {"values", {kSecret}}}.dump(); }

    void WriteGoodFolder() const {
        fs::create_directories(dir.path() / "ObjectStorage");
        Write(Prefs(), GoodPrefs());
        const Json mirror = {{"keys", {ciphers.localPrefs.EncryptString("volume")}},
                             {"values", {ciphers.localPrefs.EncryptString("0.5")}}};
        Write(Object("LocalPrefsKVS"), ciphers.objectStorage.EncryptString(mirror.dump()) + "\n");
        Write(Object("Progress"), GoodProgress());
    }

    DumpRun Run() const {
        std::ostringstream out, err;
        const int status = vellum_store::Dump(dir.path().string(), ciphers, out, err);
        Json document = Json::parse(out.str(), nullptr, false);
        EXPECT_FALSE(document.is_discarded()) << "stdout is not one JSON document";
        return {status, document, err.str()};
    }

    // What a good folder dumps to, part by part; each check names the part it looked at.
    static void ExpectGoodPreferences(Json out) {
        EXPECT_EQ(out["preferences"]["plain"]["note"], kSecret);
        EXPECT_EQ(out["preferences"]["plain"]["count"], "7");
        EXPECT_EQ(out["preferences"]["encrypted"]["volume"], "0.5");
    }
    static void ExpectGoodMirror(Json out) { EXPECT_EQ(out["objectStorage"]["LocalPrefsKVS"]["volume"], "0.5"); }
    static void ExpectGoodProgress(Json out) { EXPECT_EQ(out["objectStorage"]["Progress"]["token"], kSecret); }

    TempFolder dir;
    vellum_store::DumpCiphers ciphers;
};

TEST_F(DumpFolder, GoodFolderDumpsEveryEntryDecryptedAndSucceeds) {
    WriteGoodFolder();
    DumpRun r = Run();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ExpectGoodPreferences(r.out);
    ExpectGoodMirror(r.out);
    ExpectGoodProgress(r.out);
}

// The one table of hostile files, against each kind of file dump reads.
TEST_F(DumpFolder, HostileFileIsReportedByNameAndTheRestIsStillDumped) {
    struct Target {
        const char* what;
        std::string path;
        std::string good;
        std::string reportedAs;
        std::function<Json(Json out)> shown;
        std::function<void(const Json& out)> othersIntact;
    };
    const std::vector<Target> targets = {
        {"prefs.json", Prefs(), GoodPrefs(), "prefs.json: ", [](Json out) { return out["preferences"]; },
         [](const Json& out) {
             ExpectGoodMirror(out);
             ExpectGoodProgress(out);
         }},
        {"object entry", Object("Progress"), GoodProgress(),
         "ObjectStorage \"Progress\": ", [](Json out) { return out["objectStorage"]["Progress"]; },
         [](const Json& out) {
             ExpectGoodPreferences(out);
             ExpectGoodMirror(out);
         }},
    };
    for (const Target& target : targets) {
        for (const auto& hostile : engine::testhelp::HostileFiles()) {
            if (!engine::testhelp::Runnable(hostile)) continue;
            SCOPED_TRACE(std::string(target.what) + ": " + hostile.name);
            WriteGoodFolder();
            fs::remove(target.path);
            hostile.make(target.path, target.good);

            DumpRun r = Run();
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(target.reportedAs), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("s3cr3t"), std::string::npos) << "a report quotes the file's content";
            EXPECT_TRUE(target.shown(r.out).is_null());
            target.othersIntact(r.out);
            // Left where it was for the game to deal with: not moved aside, not removed.
            EXPECT_TRUE(engine::testhelp::DamagedCopies(target.path).empty());
            std::error_code ec;
            EXPECT_NE(fs::symlink_status(target.path, ec).type(), fs::file_type::not_found);

            fs::remove_all(target.path);
        }
    }
}

TEST_F(DumpFolder, DeeplyNestedRecordIsReportedNotRecursedInto) {
    const std::string deepArrays = std::string(100000, '[') + std::string(100000, ']');
    std::string deepObjects;
    for (int i = 0; i < 100000; ++i) deepObjects += "{\"a\":";
    deepObjects += "1" + std::string(100000, '}');
    std::string atTheCap = "1";
    for (int i = 0; i < vellum_store::MaxJsonDepth; ++i) atTheCap = "[" + atTheCap + "]";

    struct Case {
        const char* what;
        std::string file;
        std::string content;
        bool bad;
    };
    const std::vector<Case> cases = {
        {"arrays in a plain entry", "Deep", deepArrays, true},
        {"arrays, never closed", "Deep", std::string(100000, '['), true},
        {"objects in an encrypted entry", "Deep", ciphers.objectStorage.EncryptString(deepObjects), true},
        {"objects as prefs.json", "prefs.json", deepObjects, true},
        {"a record exactly at the depth cap", "Deep", atTheCap, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteGoodFolder();
        const std::string path = c.file == "prefs.json" ? Prefs() : Object(c.file);
        Write(path, c.content);
        DumpRun r = Run();
        EXPECT_EQ(r.status, c.bad ? 1 : 0) << r.err;
        if (!c.bad) continue;
        EXPECT_NE(r.err.find(c.file == "prefs.json" ? "prefs.json: " : "\"Deep\":"), std::string::npos) << r.err;
        ExpectGoodMirror(r.out);
        if (c.file != "prefs.json") ExpectGoodPreferences(r.out);
        fs::remove(Object("Deep"));
    }
}

TEST_F(DumpFolder, EntriesThatAreNotStoredObjectsAreTellingNotSilent) {
    WriteGoodFolder();
    fs::create_directory(Object("SubFolder"));
    Write(Object("Progress.tmp.a1b2c3"), "{\"keys\":[");
    Write(Object("Progress.damaged-20240102T030405Z"), "garbage");
    DumpRun r = Run();
    EXPECT_EQ(r.status, 1);  // the folder is bad; the writer's file and the kept copy are not
    EXPECT_NE(r.err.find("ObjectStorage \"SubFolder\": not a regular file"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out["objectStorage"]["SubFolder"].is_null());
    for (const char* note : {"note: ObjectStorage \"Progress.tmp.a1b2c3\"", "note: ObjectStorage \"Progress.damaged-"})
        EXPECT_NE(r.err.find(note), std::string::npos) << r.err;
    EXPECT_FALSE(r.out["objectStorage"].contains("Progress.tmp.a1b2c3"));
    ExpectGoodProgress(r.out);

    fs::remove(Object("SubFolder"));
    EXPECT_EQ(Run().status, 0);
}

// Every path under root with its type, size, modification time and bytes.
std::map<std::string, std::string> Listing(const fs::path& root) {
    std::map<std::string, std::string> listing;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat st {};
        EXPECT_EQ(::lstat(it->path().c_str(), &st), 0);
        std::ostringstream line;
        line << st.st_mode << ' ' << st.st_size << ' ' << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec;
        if (S_ISREG(st.st_mode)) line << ' ' << std::ifstream(it->path(), std::ios::binary).rdbuf();
        listing[fs::relative(it->path(), root).string()] = line.str();
    }
    EXPECT_FALSE(ec) << ec.message();
    return listing;
}

TEST_F(DumpFolder, LeavesTheFolderByteIdenticalWithEveryTemporaryFileInPlace) {
    WriteGoodFolder();
    // This process owns the folder, and the temporaries are older than its lock: even a reader that
    // could clean up must not, since a tool may run beside the game that owns them.
    engine::DataFolderLock lock;
    ASSERT_EQ(lock.Acquire(dir.path().string()), engine::DataFolderLock::Result::Acquired);
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const std::string& tmp : {Prefs() + ".tmp.a1b2c3", Object("Progress.tmp.d4e5f6")}) {
        Write(tmp, "half a save");
        fs::last_write_time(tmp, old);
    }
    Write(Object("Broken"), "not a store");
    const auto before = Listing(dir.path());

    DumpRun r = Run();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\"Broken\""), std::string::npos) << r.err;
    EXPECT_EQ(Listing(dir.path()), before);
}

}  // namespace
