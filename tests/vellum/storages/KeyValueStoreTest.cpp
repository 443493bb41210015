/*
 * Checks a named store that keeps values as text and saves them through the object storage. Set
 * turns a value into text and, with auto-save on, writes the file at once; a multi-key scope
 * delays that to a single write. Reading goes the other way: typed Get calls are strict and log an
 * error on failure, while GetInt and its relatives return the caller's default. Several tests
 * count writes or read the file itself, since what reaches the disk matters as much as what is in
 * memory.
 */
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "vellum/stage_system/ScoreSet.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/KeyValueStoreRepository.h"
#include "vellum/storages/ObjectStorage.h"

namespace {

using Vellum::StageSystem::ScoreSet;
using Vellum::Storages::KeyValueStore;
using Vellum::Storages::KeyValueStoreRepository;
using Vellum::Storages::ObjectStorage;

class KeyValueStoreTest : public testing::Test {
protected:
    pigtest::FreshDataDir data;
    // Must stay below data, so that the store is created over the fresh folder. After
    // data.Restart() the tests fetch the store by name again and no longer use this reference.
    KeyValueStore& store = KeyValueStore::Get("TestKVS");
    // The count covers the whole default storage, not just this store, so tests that expect exact
    // numbers must not save anything else there.
    std::size_t Writes() const { return ObjectStorage::Default().WriteCount(); }
};

TEST_F(KeyValueStoreTest, StoresValuesInTheirTextForm) {
    ScoreSet record;
    record.clearCount = 2;
    store.Set("int", 5);
    // This number does not fit in 32 bits, so a conversion through int would show.
    store.Set("long", std::int64_t{-9000000000});
    store.Set("bool", true);
    store.Set("false", false);
    store.Set("double", 0.1);
    store.Set("float", 2.5f);
    store.Set("text", std::string("héllo"));
    store.Set("record", record);
    // Booleans are written with a capital letter, 0.1 in its short form without trailing digits,
    // and a record as its compact JSON.
    const std::pair<const char*, std::string> expected[] = {
        {"int", "5"},      {"long", "-9000000000"},
        {"bool", "True"},  {"false", "False"},
        {"double", "0.1"}, {"float", "2.5"},
        {"text", "héllo"}, {"record", nlohmann::ordered_json(record).dump()},
    };
    // The default "?" is none of the expected texts, so a missing key cannot pass for a stored
    // one.
    for (const auto& [key, text] : expected) EXPECT_EQ(store.GetString(key, "?"), text) << key;
    EXPECT_EQ(store.Get<ScoreSet>("record").clearCount, 2);
    EXPECT_EQ(store.Get<double>("double"), 0.1);
    EXPECT_TRUE(store.GetBool("bool", false));
}

// Every way of handing over text stores the text itself, never its JSON quoting, and the file
// keeps it so.
TEST_F(KeyValueStoreTest, TextOfEveryKindIsStoredPlain) {
    const std::string owned = "plain \"quoted\" text";
    const char* pointer = "from a pointer";
    char buffer[] = "from a buffer";
    struct Case {
        const char* key;
        std::function<void()> set;
        std::string stored;
    };
    // The string_view case covers the first five characters of a longer string and has no zero
    // byte after them. Storing exactly "plain" shows that the length of the view is respected.
    const std::vector<Case> cases = {
        {"literal", [&] { store.Set("literal", "hello"); }, "hello"},
        {"empty literal", [&] { store.Set("empty literal", ""); }, ""},
        {"std::string", [&] { store.Set("std::string", owned); }, owned},
        {"std::string_view", [&] { store.Set("std::string_view", std::string_view(owned).substr(0, 5)); }, "plain"},
        {"const char*", [&] { store.Set("const char*", pointer); }, "from a pointer"},
        {"char array", [&] { store.Set("char array", buffer); }, "from a buffer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.set();
        EXPECT_EQ(store.GetString(c.key, "?"), c.stored);
        EXPECT_EQ(store.Get<std::string>(c.key), c.stored);
    }
    // A second repository has not loaded any store yet, so its values come from the file and not
    // from the memory of the first.
    KeyValueStoreRepository fresh(ObjectStorage::Default());
    for (const auto& c : cases) EXPECT_EQ(fresh.Get("TestKVS").GetString(c.key, "?"), c.stored) << c.key;
}

TEST_F(KeyValueStoreTest, ConversionsOfStoredText) {
    engine::LogCapture log;
    store.SetMultiKeysScope([&] {
        store.Set("x", std::string("x"));
        store.Set("padded", std::string(" 12 "));
        store.Set("lower", std::string("true"));
        store.Set("yes", std::string("yes"));
        store.Set("half", std::string("4.5"));
    });
    EXPECT_EQ(store.Get<int>("x"), 0);
    // The strict read reports the failure once and returns 0. The GetInt call after it returns its
    // default of 7 for the same text.
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1);
    EXPECT_EQ(store.GetInt("x", 7), 7);
    EXPECT_EQ(store.GetInt("absent", 7), 7);
    // "4.5" is not cut down to 4: text that is not a whole number counts as unreadable for GetInt,
    // and GetFloat reads it.
    EXPECT_EQ(store.GetInt("half", 7), 7);
    EXPECT_FLOAT_EQ(store.GetFloat("half", 0), 4.5f);
    EXPECT_EQ(store.GetInt("padded", 0), 12);
    EXPECT_EQ(store.Get<int>("padded"), 0);  // the strict read takes the exact number only
    // Set writes "True", but both ways of reading accept the lower-case form too.
    EXPECT_TRUE(store.GetBool("lower", false));
    EXPECT_TRUE(store.Get<bool>("lower"));
    EXPECT_TRUE(store.GetBool("yes", true));
    // A record that cannot be parsed comes back with its default fields, so callers get a zero
    // count and no exception.
    EXPECT_EQ(store.Get<ScoreSet>("x").playCount, 0);

    log.Clear();
    // A short can be stored but not read back by type: the read gives 0 and logs the type as
    // unsupported.
    store.Set("short", short{3});
    EXPECT_EQ(store.Get<short>("short"), 0);
    EXPECT_TRUE(log.Contains("Unsupported primitive type:"));
}

// An enum local to this test, for a type name that comes from a namespace. The message is expected
// to end in plain "Shade".
enum class Shade {
    Light,
    Dark
};

// A typed read that fails names the type as the code spells it, never the compiler's record of it.
TEST_F(KeyValueStoreTest, AFailedTypedReadNamesTheTypeReadably) {
    store.SetMultiKeysScope([&] {
        store.Set("word", std::string("word"));
        store.Set("list", std::string("[1, 2]"));
        store.Set("shade", std::string("1"));
    });
    struct Case {
        const char* name;
        std::function<void()> read;
        // Only the end of the line is compared, which leaves the start of the message free to
        // change.
        std::string lineEnd;
    };
    // The 64-bit case expects "long" because std::int64_t is an alias of long on the platform the
    // test is built for.
    const std::vector<Case> cases = {
        {"int", [&] { store.Get<int>("word"); }, "key:word: the value does not read as int"},
        {"64-bit", [&] { store.Get<std::int64_t>("word"); }, "key:word: the value does not read as long"},
        {"bool", [&] { store.Get<bool>("word"); }, "key:word: the value does not read as bool"},
        {"double", [&] { store.Get<double>("word"); }, "key:word: the value does not read as double"},
        {"short", [&] { store.Get<short>("word"); }, "Unsupported primitive type:short"},
        {"enum", [&] { store.Get<Shade>("shade"); }, "Unsupported primitive type:Shade"},
        {"record from text", [&] { store.Get<ScoreSet>("word"); },
         "key:word: the value is not JSON, so not a ScoreSet"},
        {"record from a list", [&] { store.Get<ScoreSet>("list"); },
         "key:list: the value does not hold the fields of a ScoreSet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the line count below from including earlier cases.
        engine::LogCapture log;
        c.read();
        const auto lines = log.Lines();
        // This has to be an ASSERT: with no line logged, the access to lines[0] below would be out
        // of range.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_TRUE(lines[0].text.ends_with(c.lineEnd)) << lines[0].text;
    }
}

TEST_F(KeyValueStoreTest, FreshStoreWritesNothingUntilAChange) {
    // Reading an absent key, removing one and saving an unchanged store must each leave the disk
    // alone. The default returned here is not stored either.
    EXPECT_EQ(store.GetInt("a", 7), 7);
    EXPECT_FALSE(store.Remove("a"));
    store.Save();
    EXPECT_EQ(Writes(), 0u);
    EXPECT_FALSE(std::filesystem::exists(data.ObjectFile("TestKVS")));
    store.Set("a", 1);
    EXPECT_EQ(Writes(), 1u);
    EXPECT_TRUE(store.Remove("a"));
    EXPECT_EQ(Writes(), 2u);
}

TEST_F(KeyValueStoreTest, MultiKeysScopeWritesOnce) {
    store.SetMultiKeysScope([&] {
        store.Set("a", 1);
        store.Set("b", 2);
        store.Set("c", 3);
    });
    EXPECT_EQ(Writes(), 1u);
    EXPECT_TRUE(store.AutoSave());

    // A scope that changes nothing does not write, so the count stays at 1.
    store.SetMultiKeysScope([] {});
    EXPECT_EQ(Writes(), 1u);

    // With auto-save off the scope still writes once at its end, and afterwards puts the setting
    // back to off, not simply to on.
    store.SetAutoSave(false);
    store.SetMultiKeysScope([&] { store.Set("d", 4); });
    EXPECT_EQ(Writes(), 2u);
    EXPECT_FALSE(store.AutoSave());
    store.SetAutoSave(true);

    // When the callback throws, the exception reaches the caller and auto-save is restored, but
    // nothing is written. The value of "e" stays in memory and the store remains dirty, so a later
    // save can still write it.
    EXPECT_THROW(store.SetMultiKeysScope([&] {
        store.Set("e", 5);
        throw std::runtime_error("caller failed");
    }),
                 std::runtime_error);
    EXPECT_TRUE(store.AutoSave());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(Writes(), 2u);
}

TEST_F(KeyValueStoreTest, RemoveAllDeletesTheFile) {
    store.Set("a", 1);
    ASSERT_TRUE(std::filesystem::exists(data.ObjectFile("TestKVS")));
    // The file is deleted, not replaced by an empty map. The store object stays usable, and the
    // next Set creates the file again.
    store.RemoveAll();
    EXPECT_FALSE(std::filesystem::exists(data.ObjectFile("TestKVS")));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.Keys().empty());
    store.Set("b", 2);
    EXPECT_TRUE(std::filesystem::exists(data.ObjectFile("TestKVS")));
}

TEST_F(KeyValueStoreTest, OneSharedStorePerNameThatSurvivesARestart) {
    KeyValueStore& again = KeyValueStore::Get("TestKVS");
    // Addresses are compared because equal contents would not prove that both names lead to one
    // object.
    EXPECT_EQ(&again, &store);
    store.Set("a", 5);
    EXPECT_EQ(again.GetInt("a", 0), 5);
    EXPECT_NE(&KeyValueStore::Get("Other"), &store);
    // The name of a store is also the name of its file, so one that would lead out of the storage
    // folder is refused.
    EXPECT_THROW(KeyValueStore::Get("../TestKVS"), std::invalid_argument);

    data.Restart();
    EXPECT_EQ(KeyValueStore::Get("TestKVS").GetInt("a", 0), 5);
}

TEST_F(KeyValueStoreTest, PlainAndEncryptedFileForms) {
    ObjectStorage plain("PlainStorage", std::make_shared<Vellum::Storages::FixedDataPath>(data.Root().string()));
    plain.SetEncryptData(false);
    KeyValueStoreRepository repo(plain);
    // Fetching the store by name inside the scope gives the same object, so both changes fall
    // under the one delayed write.
    repo.Get("kvs").SetMultiKeysScope([&] {
        repo.Get("kvs").Set("b", 2);
        repo.Get("kvs").Set("a", std::string("x"));
    });
    // Keys are written in sorted order although "b" was set first. The two lists match by
    // position, "a" with "x" and "b" with "2", and the number is saved as a string.
    EXPECT_EQ(pigtest::FreshDataDir::Read(data.Root() / "PlainStorage" / "kvs"),
              R"({"keys":["a","b"],"values":["x","2"]})");

    store.Set("a", std::string("x"));
    store.Set("b", 2);
    // The encrypted file is a single piece of cipher text around the very same JSON, so the two
    // forms differ in nothing but the encryption.
    const std::string line = pigtest::FreshDataDir::Read(data.ObjectFile("TestKVS"));
    EXPECT_EQ(ObjectStorage::Default().Cipher().DecryptString(line), R"({"keys":["a","b"],"values":["x","2"]})");
}

TEST_F(KeyValueStoreTest, LoadDropsUnsavedChangesWithAWarning) {
    store.Set("kept", 1);
    // With auto-save off the second value exists in memory only, which is what makes the store
    // dirty when Load is called.
    store.SetAutoSave(false);
    store.Set("unsaved", 2);
    engine::LogCapture log;
    // Load replaces the memory with the contents of the file, so "kept" survives, "unsaved" is
    // lost and the dirty mark is cleared.
    store.Load();
    EXPECT_TRUE(log.Contains("KVS:TestKVS is marked dirty"));
    EXPECT_FALSE(store.HasKey("unsaved"));
    EXPECT_TRUE(store.HasKey("kept"));
    EXPECT_FALSE(store.IsDirty());
}

TEST(KeyValueMapFromJsonTest, RefusesListsThatDoNotFormAMap) {
    using Vellum::Storages::KeyValueMapFromJson;
    // Both lists must be present, equally long and made of strings, and no key may occur twice.
    // Each entry breaks one of these rules or has the wrong outer shape.
    const char* bad[] = {
        R"([])",
        R"("text")",
        R"({"keys":["a","b"],"values":["1"]})",
        R"({"keys":["a","a"],"values":["1","2"]})",
        R"({"keys":[1],"values":["1"]})",
        R"({"keys":["a"],"values":[1]})",
        R"({"keys":"a","values":"1"})",
        R"({"keys":["a"]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(KeyValueMapFromJson(nlohmann::ordered_json::parse(text)), std::runtime_error);
    }
    // An object with neither list is accepted as an empty map, whereas one with keys but no values
    // is refused above.
    EXPECT_TRUE(KeyValueMapFromJson(nlohmann::ordered_json::parse("{}")).empty());
    EXPECT_EQ(KeyValueMapFromJson(nlohmann::ordered_json::parse(R"({"keys":["k"],"values":["v"]})")).at("k"), "v");
}

}  // namespace
