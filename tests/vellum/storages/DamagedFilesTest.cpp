// Damaged storage never stops the caller: whatever sits in a file or an entry, loads return the
// caller's default with a warning.
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "vellum/common/io/IOFile.h"
#include "vellum/stage_system/ScoreSet.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/storages/ObjectStorage.h"

namespace {

using LocalPrefs = Vellum::IOUtility::LocalPrefs;
using Vellum::Storages::KeyValueStore;
using Vellum::Storages::ObjectStorage;

// One way of spoiling stored text. The tests run each of them against an entry or a whole file.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& good)> make;  ///< from the good content
};

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string RandomBytes(std::size_t n) {
    std::mt19937 rng(42);
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += static_cast<char>(rng());
    return out;
}

// The truncated form keeps about half of the text, rounded down to a multiple of four: 44
// characters become 22 and then 20. Its length is therefore still valid for Base64, and the damage
// has to be noticed after that check.
const Damage kDamages[] = {
    {"random bytes", [](const std::string&) { return RandomBytes(333); }},
    {"truncated base64", [](const std::string& good) { return good.substr(0, good.size() / 2 / 4 * 4); }},
    {"encrypted with another key",
     [](const std::string&) {
         // The plain text is a well-formed empty key-value map, so the key is the only thing wrong
         // with this input.
         return Vellum::Enc("another password", "another salt").EncryptString(R"({"keys":[],"values":[]})");
     }},
};

class DamagedFilesTest : public testing::Test {
protected:
    pigtest::FreshDataDir data;
    engine::LogCapture log;

    // Clearing afterwards makes each call demand a new warning, so one early warning cannot
    // satisfy several checks in a row.
    void ExpectWarned() {
        EXPECT_GE(log.CountAtLeast(engine::LogLevel::Warning), 1);
        log.Clear();
    }
};

TEST_F(DamagedFilesTest, PreferenceEntryValue) {
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        LocalPrefs::SaveEncryptedInt("n", 5);
        // Entries are filed under the encrypted form of their key. Encrypting "n" again gives the
        // same text, which is how the test finds the entry to damage.
        const std::string ek = LocalPrefs::Cipher().EncryptString("n");
        engine::PlayerPrefs::SetString(ek, damage.make(engine::PlayerPrefs::GetString(ek)));
        KeyValueStore::Get("LocalPrefsKVS").Remove(ek);  // make the preference store the source
        log.Clear();
        // The default of -1 differs from the saved 5, so a load that still found the good value
        // would fail here.
        EXPECT_EQ(LocalPrefs::LoadEncryptedInt("n", -1), -1);
        ExpectWarned();
    }
}

TEST_F(DamagedFilesTest, PreferenceStoreFile) {
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        LocalPrefs::SaveEncryptedString("s", "value");
        pigtest::FreshDataDir::Write(data.PrefsPath(), damage.make(pigtest::FreshDataDir::Read(data.PrefsPath())));
        // With the mirror file left in place the value could be recovered from it, and the damaged
        // preference file would go unnoticed.
        std::filesystem::remove(data.ObjectFile("LocalPrefsKVS"));
        // The log is cleared before the restart, not after it, because reopening the preference
        // file is part of what may warn.
        log.Clear();
        data.Restart();
        EXPECT_EQ(LocalPrefs::LoadEncryptedString("s", "default"), "default");
        ExpectWarned();
    }
}

TEST_F(DamagedFilesTest, MirrorEntryValue) {
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        LocalPrefs::SaveEncryptedString("s", "a value of some length");
        const std::string ek = LocalPrefs::Cipher().EncryptString("s");
        auto& mirror = KeyValueStore::Get("LocalPrefsKVS");
        // The preference store still holds the good value here, yet the default is expected: an
        // entry that is present in the mirror is the one used, even when it cannot be decrypted.
        // Falling back to the preference store is for a mirror that lacks the entry.
        mirror.Set(ek, damage.make(mirror.GetString(ek, "")));
        log.Clear();
        EXPECT_EQ(LocalPrefs::LoadEncryptedString("s", "default"), "default");
        ExpectWarned();
    }
}

// Each kind of object-storage file: the preference mirror, a key-value store, a plain object file.
TEST_F(DamagedFilesTest, ObjectStorageFiles) {
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Restarting at the top of each round drops the stores loaded from the files damaged in
        // the round before.
        data.Restart();
        LocalPrefs::SetEncryptedString("s", "value");
        KeyValueStore::Get("Progress").Set("level", 7);
        Vellum::StageSystem::ScoreSet record;
        record.playCount = 3;
        ObjectStorage::Default().Save("Record", record);
        for (const char* file : {"LocalPrefsKVS", "Progress", "Record"})
            pigtest::FreshDataDir::Write(data.ObjectFile(file),
                                         damage.make(pigtest::FreshDataDir::Read(data.ObjectFile(file))));
        engine::PlayerPrefs::DeleteAll();  // the mirror alone must answer
        engine::PlayerPrefs::Save();
        log.Clear();
        // Without this restart the loads below could be answered from memory and never touch the
        // damaged files.
        data.Restart();

        EXPECT_EQ(LocalPrefs::LoadEncryptedString("s", "default"), "default");
        ExpectWarned();
        EXPECT_EQ(KeyValueStore::Get("Progress").GetInt("level", -1), -1);
        ExpectWarned();
        // This load takes no default, so an unreadable file shows as a result that tests false,
        // not as a record with zero counts.
        EXPECT_FALSE(ObjectStorage::Default().Load<Vellum::StageSystem::ScoreSet>("Record"));
        ExpectWarned();
    }
}

TEST_F(DamagedFilesTest, DamagedMirrorHealsFromThePreferenceStore) {
    LocalPrefs::SaveEncryptedString("s", "value");
    // The whole mirror file is unreadable, not just one entry, so the mirror has nothing for the
    // key and the preference store supplies the value.
    pigtest::FreshDataDir::Write(data.ObjectFile("LocalPrefsKVS"), RandomBytes(64));
    data.Restart();
    EXPECT_EQ(LocalPrefs::LoadEncryptedString("s", "default"), "value");
    // The second restart forces the mirror to be read from disk again, and wiping the preferences
    // removes the other source. Getting "value" after that shows that the earlier load wrote it
    // back to the mirror file.
    data.Restart();
    engine::PlayerPrefs::DeleteAll();
    EXPECT_EQ(LocalPrefs::LoadEncryptedString("s", "default"), "value");
}

// Decrypted content may hold anything a player typed or a server sent: a load that fails names the
// key and the kind of problem, never a fragment of the text (parse errors quote where they stopped).
TEST_F(DamagedFilesTest, NoStoredContentReachesTheLog) {
    const std::string secret = "token=S3CR3T-7f2a9c";
    // Valid JSON up to a raw control character inside the string that holds the secret.
    const std::string notJson = R"({"keys":["a"],"values":[")" + secret + "\x01\"]}";
    // The storage's own cipher is used so that decryption succeeds and the failure comes from the
    // JSON parser, whose messages are the ones that might quote the content.
    auto encrypted = [&] { return ObjectStorage::Default().Cipher().EncryptString(notJson); };
    struct Case {
        const char* name;
        std::function<void()> load;
        const char* expected;  ///< what the log says instead
    } cases[] = {
        {"key-value store file",
         [&] {
             // The restart has to follow the write: a Progress store already in memory would not
             // read the planted file. Fetching the store is enough to load it.
             pigtest::FreshDataDir::Write(data.ObjectFile("Progress"), encrypted());
             data.Restart();
             KeyValueStore::Get("Progress");
         },
         "Fail to parse json for key:Progress (not JSON)"},
        {"object file",
         [&] {
             pigtest::FreshDataDir::Write(data.ObjectFile("Record"), encrypted());
             ObjectStorage::Default().Load<Vellum::StageSystem::ScoreSet>("Record");
         },
         "Fail to parse json for key:Record (not JSON)"},
        {"record in a store value",
         [&] {
             // The store accepts this text as an ordinary string. It is parsed only by the typed
             // read on the next line, which is where the message comes from.
             KeyValueStore::Get("Scores").Set("stage1", notJson);
             KeyValueStore::Get("Scores").Get<Vellum::StageSystem::ScoreSet>("stage1");
         },
         "key:stage1: the value is not JSON"},
        {"record in an encrypted preference",
         [&] {
             LocalPrefs::SetEncryptedString("record", notJson);
             LocalPrefs::LoadEncryptedObject<Vellum::StageSystem::ScoreSet>("record");
         },
         "the record of key \"record\" is not JSON"},
        {"JSON file being edited",
         [&] {
             pigtest::FreshDataDir::Write(data.Root() / "config.json", notJson);
             Vellum::IOUtility::File::UpdateJsonAt((data.Root() / "config.json").string(), nullptr);
         },
         "config.json is not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        c.load();
        // This check comes first because an empty log would pass the search below without proving
        // anything. The search looks for a piece from the middle of the token, so a message
        // quoting just that part is caught too.
        EXPECT_TRUE(log.Contains(c.expected));
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("S3CR3T"), std::string::npos) << line.text;
    }
}

}  // namespace
