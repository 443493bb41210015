/*
 * Exercises encrypted preferences that are kept twice, in the engine's preference store and in a
 * mirror file, with the encrypted key as the entry name in both. The tests write through the
 * LocalPrefs setters, often restart the data directory so that only what reached the disk can
 * answer, then read back through the loaders or look into either store directly. Together they fix
 * which copy wins, what a caller's default covers, and how a lost mirror or an old plain entry is
 * repaired by a read.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "vellum/stage_system/ScoreSet.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/storages/ObjectStorage.h"
#include "vellum/storages/StorageSettings.h"

namespace {

using LocalPrefs = Vellum::IOUtility::LocalPrefs;
using Vellum::Storages::KeyValueStore;
using Vellum::Storages::ObjectStorage;

class LocalPrefsTest : public testing::Test {
protected:
    pigtest::FreshDataDir data;
    // The tests find entries by encrypting the key again, so the cipher must give the same text
    // for the same key each time.
    static std::string Ek(const std::string& key) { return LocalPrefs::Cipher().EncryptString(key); }
    // Fetched anew on each call, since tests look at the mirror both before and after a Restart.
    static KeyValueStore& Mirror() { return KeyValueStore::Get("LocalPrefsKVS"); }
};

TEST_F(LocalPrefsTest, WritesTheSameCipherTextToStoreAndMirror) {
    LocalPrefs::SetEncryptedString("UserData", "{\"a\":1}");
    const std::string stored = engine::PlayerPrefs::GetString(Ek("UserData"));
    // Comparing the decrypted text first shows that the entry is real cipher text; the next check
    // then needs the mirror to hold the very same characters.
    EXPECT_EQ(LocalPrefs::Cipher().DecryptString(stored), "{\"a\":1}");
    EXPECT_EQ(Mirror().GetString(Ek("UserData"), ""), stored);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserData"));
    // The mirror went to disk at once; the preference store waits for Save.
    data.Restart();
    EXPECT_EQ(Mirror().GetString(Ek("UserData"), ""), stored);
}

TEST_F(LocalPrefsTest, TypedValuesReadBack) {
    Vellum::StageSystem::ScoreSet record;
    record.bestScore = 77;
    LocalPrefs::SetEncryptedInt("int", -42);
    LocalPrefs::SetEncryptedFloat("float", 0.1f);
    LocalPrefs::SetEncryptedDouble("double", 0.1);
    LocalPrefs::SetEncryptedBool("bool", true);
    LocalPrefs::SetEncryptedString("text", "日本語");
    LocalPrefs::SetEncryptedObject("record", record);
    data.Restart();
    EXPECT_EQ(LocalPrefs::LoadEncryptedInt("int", 0), -42);
    // 0.1 has no exact binary form, so these equality checks pass only if the stored text has
    // enough digits to give back the same float and double.
    EXPECT_EQ(LocalPrefs::LoadEncryptedFloat("float", 0), 0.1f);
    EXPECT_EQ(LocalPrefs::LoadEncryptedDouble("double", 0), 0.1);
    EXPECT_TRUE(LocalPrefs::LoadEncryptedBool("bool", false));
    EXPECT_EQ(LocalPrefs::LoadEncryptedString("text", ""), "日本語");
    auto loaded = LocalPrefs::LoadEncryptedObject<Vellum::StageSystem::ScoreSet>("record");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bestScore, 77);
    EXPECT_FALSE(LocalPrefs::LoadEncryptedObject<Vellum::StageSystem::ScoreSet>("absent"));
}

// Entries are text without a type, and each loader parses what it finds. "42" written as an int
// reads as 42.0f, while "4.5" is no int and gives the caller's 9, not a truncated 4.
TEST_F(LocalPrefsTest, TextFormsAcrossTypes) {
    LocalPrefs::SetEncryptedInt("i", 42);
    EXPECT_EQ(LocalPrefs::LoadEncryptedFloat("i", 0), 42.0f);
    LocalPrefs::SetEncryptedString("half", "4.5");
    EXPECT_EQ(LocalPrefs::LoadEncryptedInt("half", 9), 9);
    EXPECT_EQ(LocalPrefs::LoadEncryptedDouble("half", 0), 4.5);
    LocalPrefs::SetEncryptedString("yes", "yes");
    // The default covers only an absent key: "yes" is present but does not read as true, so the
    // result is false although the default is true.
    EXPECT_FALSE(LocalPrefs::LoadEncryptedBool("yes", true));
    EXPECT_TRUE(LocalPrefs::LoadEncryptedBool("absent", true));
}

TEST_F(LocalPrefsTest, EmptyValueReadsAsAbsentButIsPresent) {
    LocalPrefs::SetEncryptedString("k", "");
    EXPECT_EQ(LocalPrefs::LoadEncryptedString("k", "d"), "d");
    EXPECT_TRUE(LocalPrefs::HasEncryptedKey("k"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(Ek("k"), "missing"), "");
    // An empty mirror entry hides text the preference store still holds.
    engine::PlayerPrefs::SetString(Ek("k"), LocalPrefs::Cipher().EncryptString("stale"));
    // The mirror is asked first and its empty entry settles the matter, so the default comes back
    // and not "stale".
    EXPECT_EQ(LocalPrefs::LoadEncryptedString("k", "d"), "d");
}

TEST_F(LocalPrefsTest, EmptyKeyIsIgnoredOnWrite) {
    LocalPrefs::SetEncryptedString("", "v");
    EXPECT_EQ(ObjectStorage::Default().WriteCount(), 0u);
    EXPECT_EQ(LocalPrefs::LoadEncryptedString("", "d"), "d");
    // An empty key still encrypts to 24 characters, so emptiness has to be checked on the plain
    // key, not on the encrypted one.
    EXPECT_EQ(Ek("").size(), 24u);
}

TEST_F(LocalPrefsTest, DeleteRemovesFromBothStores) {
    LocalPrefs::SaveEncryptedInt("k", 3);
    LocalPrefs::DeleteEncryptedKey("k");
    EXPECT_FALSE(LocalPrefs::HasEncryptedKey("k"));
    EXPECT_EQ(LocalPrefs::LoadEncryptedInt("k", -1), -1);
    EXPECT_FALSE(Mirror().HasKey(Ek("k")));

    LocalPrefs::SaveEncryptedInt("a", 1);
    engine::PlayerPrefs::SetString("GamePlainEntry", "x");
    LocalPrefs::DeleteAll();
    // DeleteAll takes the mirror's file away and clears the whole preference store, including
    // entries LocalPrefs never wrote.
    EXPECT_FALSE(std::filesystem::exists(data.ObjectFile("LocalPrefsKVS")));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("GamePlainEntry"));
    EXPECT_EQ(LocalPrefs::LoadEncryptedInt("a", -1), -1);
}

TEST_F(LocalPrefsTest, MirrorDeletedByHandIsRebuiltOnFirstRead) {
    LocalPrefs::SaveEncryptedString("k", "value");
    LocalPrefs::SaveEncryptedString("other", "x");
    // The Save calls above also flushed the preference store, so after the restart it holds the
    // only copy of both values.
    std::filesystem::remove(data.ObjectFile("LocalPrefsKVS"));
    data.Restart();
    // This check must come before the load, because the load itself puts the key back into the
    // mirror.
    EXPECT_FALSE(Mirror().HasKey(Ek("k")));
    EXPECT_EQ(LocalPrefs::LoadEncryptedString("k", "d"), "value");
    EXPECT_TRUE(std::filesystem::exists(data.ObjectFile("LocalPrefsKVS")));
    data.Restart();
    EXPECT_TRUE(Mirror().HasKey(Ek("k")));
    EXPECT_FALSE(Mirror().HasKey(Ek("other")));  // only what was read
}

TEST_F(LocalPrefsTest, PlainLegacyValueMigratesToEncryptedOnRead) {
    engine::PlayerPrefs::SetString("Vibration", "1");
    // A preference store entry stays in memory until Save, so without this the restart would lose
    // the plain value.
    engine::PlayerPrefs::Save();
    data.Restart();
    EXPECT_TRUE(LocalPrefs::LoadEncryptedBool("Vibration", false));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Vibration"));
    EXPECT_EQ(LocalPrefs::Cipher().DecryptString(engine::PlayerPrefs::GetString(Ek("Vibration"))), "1");
    data.Restart();  // migration reached the disk
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Vibration"));
    EXPECT_TRUE(LocalPrefs::LoadEncryptedBool("Vibration", false));
    // With the mirror gone, the last load can only be answered by the encrypted copy that
    // migration saved in the preference store.
    std::filesystem::remove(data.ObjectFile("LocalPrefsKVS"));
    data.Restart();
    EXPECT_TRUE(LocalPrefs::LoadEncryptedBool("Vibration", false));
}

TEST_F(LocalPrefsTest, LoadAndSaveString) {
    // An absent key with an empty default is not stored: no key appears and no file is written.
    EXPECT_EQ(LocalPrefs::LoadAndSaveEncryptedString("k", ""), "");
    EXPECT_FALSE(LocalPrefs::HasEncryptedKey("k"));
    EXPECT_EQ(ObjectStorage::Default().WriteCount(), 0u);

    EXPECT_EQ(LocalPrefs::LoadAndSaveEncryptedString("k", "x"), "x");
    data.Restart();
    EXPECT_EQ(LocalPrefs::LoadEncryptedString("k", ""), "x");
    EXPECT_EQ(LocalPrefs::LoadAndSaveEncryptedInt("n", 5), 5);
    // The first call stored its default 5, so the 9 offered here is ignored. The bool below shows
    // that false, unlike empty text, is stored.
    EXPECT_EQ(LocalPrefs::LoadAndSaveEncryptedInt("n", 9), 5);
    EXPECT_FALSE(LocalPrefs::LoadAndSaveEncryptedBool("b", false));
    EXPECT_TRUE(LocalPrefs::HasEncryptedKey("b"));
}

TEST_F(LocalPrefsTest, AnotherPasswordFindsNothing) {
    LocalPrefs::SaveEncryptedString("k", "value");
    data.Restart();  // a build whose settings carry another password
    Vellum::Storages::StorageSettings::Instance().localPrefsPassword = "zzzzzzzzzzzzzzzzzzzzzzzz";
    engine::LogCapture log;
    // The other password also changes the encrypted key, so the lookup misses and the default
    // comes back without any error logged.
    EXPECT_EQ(LocalPrefs::LoadEncryptedString("k", "d"), "d");
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 0);
}

}  // namespace
