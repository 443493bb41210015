/*
 * Checks that stored fields accept only JSON values they can hold exactly, and that one bad value
 * makes the whole record unreadable. Each field is listed with its kind and a reader, each kind
 * has lists of values to refuse and to take, and the first test runs every field against both
 * lists. The later tests cover key-value lists, records left unchanged after a failed read, and
 * the way storage and the score manager turn such a failure into the caller's default.
 */
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "vellum/stage_system/ScoreSet.h"
#include "vellum/stage_system/StageScoreManager.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/JsonField.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/ObjectStorage.h"
#include "vellum/storages/StorageSettings.h"
#include "vellum/storages/ValueHolder.h"

namespace {

using Json = nlohmann::ordered_json;
using Vellum::StageSystem::ScoreSet;
using Vellum::Storages::DamagedRecordError;
using Vellum::Storages::KeyValueStore;
using Vellum::Storages::ObjectStorage;
using Vellum::Storages::StorageSettings;
using Vellum::Storages::ValueHolder;

enum class Kind {
    Int32,
    Int64,
    Bool,
    Text
};

// Values (as JSON text) that a field of each kind must refuse, and some it must still take.
std::vector<std::string> Refused(Kind kind) {
    switch (kind) {
        case Kind::Int32:
            // The integers sit one step outside the 32-bit range, and 4294967296 is 2^32, which a
            // careless cast would turn into 0. Fractions are refused, not rounded, and quoted
            // digits are not converted.
            return {"1e30", "-1e30",  "2147483648", "-2147483649", "4294967296", "1.5",
                    "-0.5", "\"12\"", "null",       "true",        "[]",         "{}"};
        case Kind::Int64:
            // 9223372036854775808 is one above the signed maximum, and 18446744073709551615 would
            // become -1 if cast from unsigned. 9.3e18 tests the same limit, about 9.22e18, for
            // numbers parsed as floating point.
            return {
                "1e30", "-1e30", "9223372036854775808", "18446744073709551615", "9.3e18", "-9.3e18", "1.5", "\"12\"",
                "null", "true"};
        // Numbers do not stand in for booleans, not even 0 and 1.
        case Kind::Bool: return {"1", "0", "\"true\"", "null", "[]"};
        case Kind::Text: return {"12", "1e30", "null", "true", "[]", "{}"};
    }
    // A new kind needs a case in both switches; with an empty list here its fields would pass
    // without being tested.
    return {};
}
std::vector<std::string> Taken(Kind kind) {
    switch (kind) {
        // Both ends of the range are valid, and 7.0 is taken because a floating-point number
        // without a fraction loses nothing as an int.
        case Kind::Int32: return {"2147483647", "-2147483648", "0", "7.0"};
        case Kind::Int64: return {"9223372036854775807", "-9223372036854775808", "2147483648", "1e15"};
        case Kind::Bool: return {"true", "false"};
        // Text that looks like a number is still text, and empty text is a value.
        case Kind::Text: return {"\"\"", "\"12\""};
    }
    return {};
}

// One stored field: reading {name: value} through the record's own from_json.
struct Field {
    // Both pointers refer to string literals, so they stay valid for as long as the test program
    // runs.
    const char* record;
    const char* name;
    Kind kind;
    std::function<void(const Json&)> read;
};

template <class Record>
std::function<void(const Json&)> ReadAs() {
    // Each read starts from a fresh record and discards it, since the callers only care whether
    // from_json throws. The unqualified call lets the compiler pick the from_json that belongs to
    // Record.
    return [](const Json& json) {
        Record record{};
        from_json(json, record);
    };
}

// The list is kept by hand: a field added to one of these records is tested only once it is
// entered here under its JSON name and kind.
std::vector<Field> StoredFields() {
    std::vector<Field> fields;
    for (const char* name : {"playCount", "clearCount", "lastContinueCount", "totalContinueCount"})
        fields.push_back({"ScoreSet", name, Kind::Int32, ReadAs<ScoreSet>()});
    for (const char* name : {"lastScore", "totalScore", "bestScore"})
        fields.push_back({"ScoreSet", name, Kind::Int64, ReadAs<ScoreSet>()});
    fields.push_back({"ScoreSet", "isStartStageCalled", Kind::Bool, ReadAs<ScoreSet>()});
    fields.push_back({"ValueHolder<int>", "value", Kind::Int32, ReadAs<ValueHolder<int>>()});
    fields.push_back({"ValueHolder<int64>", "value", Kind::Int64, ReadAs<ValueHolder<std::int64_t>>()});
    fields.push_back({"ValueHolder<bool>", "value", Kind::Bool, ReadAs<ValueHolder<bool>>()});
    fields.push_back({"ValueHolder<string>", "value", Kind::Text, ReadAs<ValueHolder<std::string>>()});
    for (const char* name : {"localPrefsPassword", "localPrefsSalt", "objectStoragePassword"})
        fields.push_back({"StorageSettings", name, Kind::Text, ReadAs<StorageSettings>()});
    return fields;
}

TEST(RecordFields, EveryStoredFieldRefusesWhatItCannotHold) {
    for (const Field& field : StoredFields()) {
        for (const std::string& text : Refused(field.kind)) {
            SCOPED_TRACE(std::string(field.record) + "." + field.name + " = " + text);
            // A pair that begins with a string makes nlohmann build an object, here with one
            // member such as {"playCount": 1.5}.
            const Json json = Json{{field.name, Json::parse(text)}};
            EXPECT_THROW(field.read(json), DamagedRecordError);
        }
        for (const std::string& text : Taken(field.kind)) {
            SCOPED_TRACE(std::string(field.record) + "." + field.name + " = " + text);
            EXPECT_NO_THROW(field.read(Json{{field.name, Json::parse(text)}}));
        }
    }
}

TEST(RecordFields, KeyValueStoreEntriesAreText) {
    for (const std::string& text : Refused(Kind::Text)) {
        for (const char* list : {"keys", "values"}) {
            SCOPED_TRACE(std::string(list) + " holds " + text);
            // Starts from a valid one-entry store and spoils a single slot, so a throw can only
            // come from that slot.
            Json json = Json{{"keys", Json::array({"a"})}, {"values", Json::array({"1"})}};
            json[list][0] = Json::parse(text);
            EXPECT_THROW(Vellum::Storages::KeyValueMapFromJson(json), DamagedRecordError);
        }
    }
}

TEST(RecordFields, ADamagedFieldLeavesTheRecordAsItWas) {
    ScoreSet record;
    record.playCount = 4;
    record.bestScore = 90;
    // playCount 5 is valid by itself, but bestScore cannot hold 1e30, so neither is applied and
    // the record keeps 4 and 90.
    EXPECT_THROW(from_json(Json{{"playCount", 5}, {"bestScore", 1e30}}, record), std::runtime_error);
    EXPECT_EQ(record.playCount, 4);
    EXPECT_EQ(record.bestScore, 90);
    // Valid JSON that is not an object is refused as well, even an empty array, which has no bad
    // field to point at.
    for (const char* notARecord : {"12", "null", "\"x\"", "[]"}) {
        SCOPED_TRACE(notARecord);
        EXPECT_THROW(from_json(Json::parse(notARecord), record), DamagedRecordError);
    }
}

// Through the storage layer: a damaged record is an unreadable one, so the caller's default.
TEST(RecordFields, DamagedRecordsReadAsTheCallersDefault) {
    pigtest::FreshDataDir data;
    engine::LogCapture log;
    ObjectStorage& storage = ObjectStorage::Default();
    // SaveJson writes raw JSON, which lets the file hold a number that a ScoreSet could never have
    // saved.
    storage.SaveJson("Scores", Json{{"playCount", 1e30}});
    EXPECT_FALSE(storage.Load<ScoreSet>("Scores"));
    storage.SaveJson("Count", Json{{"value", 2147483648LL}});
    EXPECT_FALSE(storage.Load<ValueHolder<int>>("Count"));
    EXPECT_GE(log.CountAtLeast(engine::LogLevel::Warning), 2);

    auto& manager = Vellum::StageSystem::StageScoreManager::Default();
    // The manager finds stage 3 under the key "3" in this store, as JSON text inside a text value.
    // Only clearCount is damaged, yet the best score also falls back to -7, because the record is
    // refused as a whole.
    KeyValueStore::Get("Normal.Normal.Til0").Set("3", std::string(R"({"clearCount": -1e30})"));
    EXPECT_FALSE(manager.GetScoreSet(3));
    EXPECT_EQ(manager.GetBestScore(3, -7), -7);
}

}  // namespace
