// Whatever JSON a stored record's text holds, reading it through the record's from_json either
// gives a record or reports it damaged (a std::runtime_error, which the storage layer turns into
// the caller's default): never a crash, never undefined behaviour, never another kind of error.
// A record that read writes back to a text that reads to the same record.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "vellum/stage_system/ScoreSet.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/StorageSettings.h"
#include "vellum/storages/ValueHolder.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads json as a Record; false when it is damaged. Any other outcome stops the run.
template <class Record>
bool Reads(const Json& json, Record& record) {
    try {
        from_json(json, record);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    } catch (...) {
        __builtin_trap();
    }
}

// Reads, and when the record read, checks that its written form reads back to the same text.
template <class Record>
void Check(const Json& json) {
    Record record{};
    if (!Reads(json, record)) return;
    const Json written = Json(record);
    Record again{};
    if (!Reads(written, again) || Json(again) != written) __builtin_trap();
}

void CheckStorageSettings(const Json& json) {
    Vellum::Storages::StorageSettings settings;
    (void)Reads(json, settings);
}

void CheckKeyValueMap(const Json& json) {
    try {
        (void)Vellum::Storages::KeyValueMapFromJson(json);
    } catch (const std::runtime_error&) {
    } catch (...) {
        __builtin_trap();
    }
}

void CheckEveryRecord(const Json& json) {
    using Vellum::Storages::ValueHolder;
    Check<Vellum::StageSystem::ScoreSet>(json);
    Check<ValueHolder<int>>(json);
    Check<ValueHolder<std::int64_t>>(json);
    Check<ValueHolder<bool>>(json);
    Check<ValueHolder<double>>(json);
    Check<ValueHolder<std::string>>(json);
    Check<ValueHolder<Vellum::StageSystem::ScoreSet>>(json);
    CheckStorageSettings(json);
    CheckKeyValueMap(json);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Json json = Json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return 0;
    CheckEveryRecord(json);
    // The same value as every field of every record, so each field's reading meets any value,
    // not only those the fuzzer happens to put under the right name.
    Json asField = Json::object();
    for (const char* name : {"playCount", "clearCount", "lastScore", "lastContinueCount", "totalScore",
                             "totalContinueCount", "bestScore", "isStartStageCalled", "value", "localPrefsPassword",
                             "localPrefsSalt", "objectStoragePassword", "keys", "values"})
        asField[name] = json;
    CheckEveryRecord(asField);
    return 0;
}
