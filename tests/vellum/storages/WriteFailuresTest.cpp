// A save that fails never ends the game: every storage entry point keeps the change in memory,
// logs the problem once and writes the file at the first change after the problem is gone.
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/StorageHealth.h"
#include "engine/prefs/PreferenceStore.h"
#include "vellum/storages/AutoOverwriteValueStore.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/storages/StorageableObject.h"

namespace {

namespace fs = std::filesystem;
using LocalPrefs = Vellum::IOUtility::LocalPrefs;
using Vellum::Storages::AutoOverwriteValueStore;
using Vellum::Storages::KeyValueStore;
using Vellum::Storages::StorageableObject;

// Larger than the file-size limit of the full-disk case, so every write of it fails there.
std::string Value(int n) { return std::string(4096, static_cast<char>('a' + n)); }

// A small storageable object (the base class keeps it under one fixed key).
class Note : public StorageableObject {
public:
    std::string text;

protected:
    nlohmann::ordered_json ToJson() const override { return {{"text", text}}; }
    void FromJson(const nlohmann::ordered_json& json) override { text = json.at("text").get<std::string>(); }
};

// One way to store a value; each writes its own object-storage file.
struct Writer {
    const char* name;
    const char* file;  ///< its object-storage key
    std::function<void(int n)> change;
    /// The value the running game sees now.
    std::function<std::string()> inMemory;
    /// The value a restarted game reads.
    std::function<std::string()> readBack;
};

Note& TheNote() {
    static Note note;
    return note;
}

const Writer kWriters[] = {
    {"key-value store", "Progress", [](int n) { KeyValueStore::Get("Progress").Set("value", Value(n)); },
     [] { return KeyValueStore::Get("Progress").GetString("value", ""); },
     [] { return KeyValueStore::Get("Progress").GetString("value", ""); }},
    {"auto-overwrite store", "DefaultKVS",
     [](int n) { AutoOverwriteValueStore::Default().Set<std::string>("value", Value(n)); },
     [] { return AutoOverwriteValueStore::Default().Get<std::string>("value"); },
     [] { return AutoOverwriteValueStore::Default().Get<std::string>("value"); }},
    {"storageable object", StorageableObject::FullTypeName.data(),
     [](int n) {
         TheNote().text = Value(n);
         TheNote().Save();
     },
     [] { return TheNote().text; },
     [] {
         Note fresh;
         fresh.Load();
         return fresh.text;
     }},
    {"encrypted preference", "LocalPrefsKVS", [](int n) { LocalPrefs::SaveEncryptedString("value", Value(n)); },
     [] { return LocalPrefs::LoadEncryptedString("value", ""); },
     [] {
         engine::PlayerPrefs::DeleteAll();  // the mirror file alone must answer
         return LocalPrefs::LoadEncryptedString("value", "");
     }},
};

// The whole file-size limit of this process, lowered to play a full disk: writes past it fail
// with EFBIG (SIGXFSZ ignored), for root too.
class FullDisk {
public:
    void Start() {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 1024;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    void End() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    struct rlimit saved {};
    void (*previousHandler)(int) = SIG_DFL;
};

// Something that makes every write of a file in the data folder fail, and its removal.
struct WriteFault {
    const char* name;
    std::function<void(const fs::path& dataFolder, const fs::path& file)> make;
    std::function<void(const fs::path& dataFolder, const fs::path& file)> clear;
    bool needsNonRoot = false;  ///< root writes into read-only folders
};

std::vector<WriteFault> WriteFaults(std::shared_ptr<FullDisk> disk) {
    return {
        {"read-only folder",
         [](const fs::path&, const fs::path& file) {
             fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
         },
         [](const fs::path&, const fs::path& file) { fs::permissions(file.parent_path(), fs::perms::owner_all); },
         true},
        {"a directory where the file should be",
         [](const fs::path&, const fs::path& file) {
             fs::remove(file);
             fs::create_directories(file / "inside");
         },
         [](const fs::path&, const fs::path& file) { fs::remove_all(file); }},
        {"the data folder is a regular file",
         [](const fs::path& folder, const fs::path&) {
             fs::remove_all(folder);
             pigtest::FreshDataDir::Write(folder, "not a folder");
         },
         [](const fs::path& folder, const fs::path&) { fs::remove(folder); }},
        {"full disk", [disk](const fs::path&, const fs::path&) { disk->Start(); },
         [disk](const fs::path&, const fs::path&) { disk->End(); }},
    };
}

TEST(WriteFailuresTest, ChangesStayInMemoryAndAreWrittenOnceTheFaultIsGone) {
    for (const WriteFault& fault : WriteFaults(std::make_shared<FullDisk>())) {
        if (fault.needsNonRoot && ::geteuid() == 0) continue;
        for (const Writer& writer : kWriters) {
            SCOPED_TRACE(std::string(fault.name) + " / " + writer.name);
            pigtest::FreshDataDir data;
            const fs::path file = data.ObjectFile(writer.file);
            writer.change(1);
            ASSERT_TRUE(fs::exists(file));

            // Nothing is checked while the fault stands: with a full disk, even the report of a
            // failed check could not be written.
            bool threw = false;
            engine::LogCapture log(engine::LogLevel::Debug);
            fault.make(data.Root(), file);
            try {
                writer.change(2);
                writer.change(3);
            } catch (...) {
                threw = true;
            }
            const std::string during = writer.inMemory();
            const bool reported = engine::StorageHealth::WritesFailing();
            fault.clear(data.Root(), file);

            EXPECT_FALSE(threw) << "a failed save escaped to the caller";
            EXPECT_TRUE(during == Value(3)) << "the change was lost";
            EXPECT_TRUE(reported);
            int linesAboutTheFile = 0;
            for (const auto& line : log.Lines())
                if (line.level >= engine::LogLevel::Error && line.text.find(file.string()) != std::string::npos)
                    ++linesAboutTheFile;
            EXPECT_EQ(linesAboutTheFile, 1) << "the failure is logged once, not at every retry";

            writer.change(4);
            EXPECT_FALSE(engine::StorageHealth::WritesFailing());
            EXPECT_TRUE(log.Contains("saved " + file.string() + " again"));
            data.Restart();
            EXPECT_TRUE(writer.readBack() == Value(4)) << "the next change after the fault did not write the file";
        }
    }
}

}  // namespace
