/*
 * Checks how records become files named by their key and come back again: which keys are accepted,
 * what a file holds with encryption on or off, and what the caller gets when a file is missing,
 * damaged or incomplete. The fixture's tests use the default storage over a fresh directory and
 * plant or inspect files behind its back. The last test runs the same storage code over an
 * in-memory file map and confirms that the disk stays untouched.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "vellum/stage_system/ScoreSet.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/KeyValueStoreRepository.h"
#include "vellum/storages/MemoryStorageFiles.h"
#include "vellum/storages/ObjectStorage.h"
#include "vellum/storages/StorageSettings.h"

namespace {

using Vellum::StageSystem::ScoreSet;
using Vellum::Storages::ObjectStorage;
using Vellum::Storages::RemoveResult;

class ObjectStorageTest : public testing::Test {
protected:
    // Members are built in declaration order, so the fresh directory is in place before the
    // default storage is asked for below.
    pigtest::FreshDataDir data;
    ObjectStorage& storage = ObjectStorage::Default();
};

TEST_F(ObjectStorageTest, RefusesKeysThatAreNotPlainFileNames) {
    // The explicit length 3 keeps the embedded zero byte; built from a plain literal the string
    // would end at "a", which is a valid key.
    const std::string bad[] = {"", ".", "..", "a/b", "../escape", "/abs", "a\\b", std::string("a\0b", 3)};
    ScoreSet record;
    for (const auto& key : bad) {
        SCOPED_TRACE(key);
        EXPECT_THROW(storage.GetPath(key), std::invalid_argument);
        EXPECT_THROW(storage.Save(key, record), std::invalid_argument);
        EXPECT_THROW(storage.Load<ScoreSet>(key), std::invalid_argument);
        EXPECT_THROW(storage.Remove(key), std::invalid_argument);
    }
    // The storage's own folder name is held to the rule against climbing out, already in the
    // constructor.
    EXPECT_THROW(ObjectStorage("../up"), std::invalid_argument);
    // Dots are refused only when they make up the special names "." and ".."; "..." and "a.b" are
    // ordinary file names.
    for (const std::string good : {"a.b", "...", "with space", "日本語", "Normal.Normal.Til0"}) {
        SCOPED_TRACE(good);
        storage.Save(good, record);
        EXPECT_TRUE(std::filesystem::exists(data.ObjectFile(good)));
    }
}

TEST_F(ObjectStorageTest, FileHoldsJsonOrOneLineOfBase64OfIt) {
    ScoreSet record;
    record.playCount = 3;
    // Too large for 32 bits, so a score narrowed on the way to or from the file would not match.
    record.bestScore = 1234567890123;
    // ordered_json keeps fields in the order they were added, which lets the file be compared
    // character by character.
    const std::string json = nlohmann::ordered_json(record).dump();

    storage.SetEncryptData(false);
    storage.Save("plain", record);
    EXPECT_EQ(pigtest::FreshDataDir::Read(data.ObjectFile("plain")), json);

    storage.SetEncryptData(true);
    storage.Save("secret", record);
    const std::string file = pigtest::FreshDataDir::Read(data.ObjectFile("secret"));
    EXPECT_EQ(file.find('\n'), std::string::npos);
    // A separately built cipher reads the file, which pins the password and second argument that
    // existing files depend on.
    EXPECT_EQ(Vellum::Enc(Vellum::Storages::StorageSettings::Instance().objectStoragePassword, "ObjectStorage")
                  .DecryptString(file),
              json);
    auto loaded = storage.Load<ScoreSet>("secret");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bestScore, 1234567890123);
}

TEST_F(ObjectStorageTest, OverwriteKeepsFieldsTheFileLacks) {
    storage.SetEncryptData(false);
    pigtest::FreshDataDir::Write(data.ObjectFile("partial"), R"({"clearCount": 4})");
    ScoreSet record;
    record.playCount = 9;
    // Only fields present in the file are replaced: clearCount becomes 4, while playCount keeps
    // the 9 it had before the call.
    ASSERT_TRUE(storage.Overwrite("partial", record));
    EXPECT_EQ(record.playCount, 9);
    EXPECT_EQ(record.clearCount, 4);
}

TEST_F(ObjectStorageTest, MissingFileGivesDefaultQuietlyAndDamagedOneWithWarning) {
    engine::LogCapture log;
    EXPECT_FALSE(storage.Load<ScoreSet>("absent"));
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0);

    pigtest::FreshDataDir::Write(data.ObjectFile("damaged"), "not base64 at all");
    ScoreSet record;
    record.playCount = 5;
    EXPECT_FALSE(storage.Overwrite("damaged", record));
    EXPECT_EQ(record.playCount, 5);
    EXPECT_TRUE(log.Contains("Fail to parse json for key:damaged"));
}

TEST_F(ObjectStorageTest, HalfReadRecordLeavesTheObjectUnchanged) {
    storage.SetEncryptData(false);
    // playCount is valid and comes first, but the text in clearCount spoils the record, so the 2
    // must not reach the object and it keeps its 7.
    pigtest::FreshDataDir::Write(data.ObjectFile("typed"), R"({"playCount": 2, "clearCount": "three"})");
    ScoreSet record;
    record.playCount = 7;
    engine::LogCapture log;
    EXPECT_FALSE(storage.Overwrite("typed", record));
    EXPECT_EQ(record.playCount, 7);
}

TEST_F(ObjectStorageTest, RemoveAndRemoveAllReportWhatExisted) {
    storage.Save("a", ScoreSet{});
    EXPECT_EQ(storage.Remove("a"), RemoveResult::Removed);
    EXPECT_EQ(storage.Remove("a"), RemoveResult::Absent);

    storage.Save("b", ScoreSet{});
    EXPECT_TRUE(storage.RemoveAll());
    // RemoveAll empties the folder but leaves it standing; it returns false only once the folder
    // itself is gone.
    EXPECT_TRUE(std::filesystem::is_empty(data.Root() / "ObjectStorage"));
    std::filesystem::remove_all(data.Root() / "ObjectStorage");
    EXPECT_FALSE(storage.RemoveAll());
}

// The seam the fuzzer runs on: the same reads, writes and damage handling, with no disk at all.
TEST(ObjectStorageInMemoryTest, KeepsEveryFileInMemory) {
    auto files = std::make_shared<Vellum::Storages::MemoryStorageFiles>();
    // This path must not exist beforehand, since the final check takes its absence as proof that
    // nothing was written to disk.
    const std::string root = "/nonexistent/pigmentus-memory";
    ObjectStorage storage("MemoryStorage", std::make_shared<Vellum::Storages::FixedDataPath>(root), "password", files);
    const std::string path = storage.GetPath("kvs");
    {
        // The repository is gone before the file is inspected, and later reads build a new one, so
        // their values come from the file and not from a store still in memory.
        Vellum::Storages::KeyValueStoreRepository repo(storage);
        repo.Get("kvs").Set("level", 3);
    }
    ASSERT_EQ(files->Files().count(path), 1u);
    // A store is saved as two parallel lists, key n belonging to value n, with numbers written as
    // text: level 3 becomes "3".
    EXPECT_EQ(storage.Cipher().DecryptString(files->Files()[path]), R"({"keys":["level"],"values":["3"]})");
    EXPECT_EQ(Vellum::Storages::KeyValueStoreRepository(storage).Get("kvs").GetInt("level", 0), 3);

    engine::LogCapture log(engine::LogLevel::Debug);
    files->Files()[path] = "damaged";
    // Reading the damaged file gives the default -1 and moves its bytes to a name ending in
    // ".damaged-1", so they are kept while the original name becomes free.
    EXPECT_EQ(Vellum::Storages::KeyValueStoreRepository(storage).Get("kvs").GetInt("level", -1), -1);
    EXPECT_EQ(files->Files().count(path), 0u);
    EXPECT_EQ(files->Files().at(path + ".damaged-1"), "damaged");
    EXPECT_TRUE(log.Contains("Fail to parse json for key:kvs (does not decrypt)"));

    EXPECT_TRUE(storage.RemoveAll());
    // The set-aside damaged copy is removed too.
    EXPECT_TRUE(files->Files().empty());
    EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
