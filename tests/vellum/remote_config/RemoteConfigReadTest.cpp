/*
 * Checks how text held by the service turns into typed values, first on RemoteConfigValue alone
 * and then through the manager's getters, JSON records and enum names. The fixture tests place
 * text with SetActive or SetDefaultsAsync and read it back directly, so they need no fetch and no
 * Deliver. The getters take the caller's default for an unknown key, and GetJson uses its fallback
 * for unusable text as well. The enum tests call static functions and need no service.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RemoteConfigFixture.h"
#include "vellum/remote_config/RemoteConfigJson.h"
#include "vellum/remote_config/RemoteConfigValue.h"
#include "vellum/storages/JsonField.h"
#include "vellum/user/ConversionValueType.h"

namespace {

using Vellum::RemoteConfig::RemoteConfigValue;
using Vellum::User::ConversionValueType;

// The service's conversions of stored text, which every getter and binding goes through.
TEST(RemoteConfigValueText, ConvertsTheWayTheServiceDoes) {
    struct Case {
        std::string text;
        bool asBool;
        std::int64_t asLong;
        double asDouble;
    };
    // A number must fill the whole text: "12 " gives 0 because of its trailing space, and "2.5"
    // gives 0 as a long, not 2. "1e3" is 1000 as a double but no long. 9223372036854775808 is
    // 2^63, one past the largest long, so AsLong gives 0 while the double holds it exactly. "nan"
    // and "inf" are not taken as doubles. As a bool, "42" is false: of the numbers here only "1"
    // counts as true.
    const std::vector<Case> cases = {
        {"true", true, 0, 0.0},     {"TRUE", true, 0, 0.0},  {"1", true, 1, 1.0},
        {"yes", true, 0, 0.0},      {"on", true, 0, 0.0},    {"false", false, 0, 0.0},
        {"0", false, 0, 0.0},       {"", false, 0, 0.0},     {"42", false, 42, 42.0},
        {"+7", false, 7, 7.0},      {"-3", false, -3, -3.0}, {"2.5", false, 0, 2.5},
        {"1e3", false, 0, 1000.0},  {"12 ", false, 0, 0.0},  {"ten", false, 0, 0.0},
        {"9223372036854775808", false, 0, 9223372036854775808.0},
        {"nan", false, 0, 0.0},     {"inf", false, 0, 0.0},
    };
    for (const auto& c : cases) {
        // The added quotes make the empty text and the trailing space visible in a failure
        // message.
        SCOPED_TRACE("\"" + c.text + "\"");
        const RemoteConfigValue value{c.text};
        EXPECT_EQ(value.AsBool(), c.asBool);
        EXPECT_EQ(value.AsLong(), c.asLong);
        EXPECT_EQ(value.AsDouble(), c.asDouble);
        EXPECT_EQ(value.AsString(), c.text);
    }
}

using ReadingFixture = RemoteConfigFixture;

TEST_F(ReadingFixture, IntegersKeepTheLow32BitsAndFloatsAreNarrowed) {
    // 2^33 + 5 is 8589934597, whose low 32 bits are 5. -(2^32) - 1 is -4294967297, whose low 32
    // bits are all ones, which reads as -1.
    service().SetActive({{"big", std::to_string((std::int64_t{1} << 33) + 5)},
                         {"negative", std::to_string(-(std::int64_t{1} << 32) - 1)},
                         {"precise", "0.1"}});
    EXPECT_EQ(manager().GetInt("big", 0), 5);
    EXPECT_EQ(manager().GetLong("big", 0), (std::int64_t{1} << 33) + 5);
    EXPECT_EQ(manager().GetInt("negative", 0), -1);
    EXPECT_EQ(manager().GetDouble("precise", 0.0), 0.1);
    // Text is read as a double and then narrowed; for "0.1" that gives the same float as the
    // literal 0.1f.
    EXPECT_EQ(manager().GetFloat("precise", 0.0f), 0.1f);
}

// Nothing was placed in the service and nothing fetched, so two warnings are due: one for the key,
// one for the Idle state.
TEST_F(ReadingFixture, UnknownKeysGiveTheCallersDefaultWithWarnings) {
    EXPECT_EQ(manager().GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(manager().GetBool("missing", true), true);
    EXPECT_EQ(manager().GetInt("missing", 10), 10);
    EXPECT_EQ(manager().GetDouble("missing", 1.5), 1.5);
    EXPECT_TRUE(log.Contains("FirebaseRemoteConfig does not contains key: missing"));
    EXPECT_TRUE(log.Contains("RemoteConfigManager: Not fetched yet: Idle"));
}

TEST_F(ReadingFixture, DefaultsHandedToTheServiceAreReadBack) {
    // Each default goes in with its own type. count is stored as 64 bits and still reads back
    // through GetInt.
    service().SetDefaultsAsync({{"flag", true}, {"count", std::int64_t{7}}, {"ratio", 0.25}, {"name", std::string("x")}});
    EXPECT_TRUE(manager().GetBool("flag", false));
    EXPECT_EQ(manager().GetInt("count", 0), 7);
    EXPECT_EQ(manager().GetDouble("ratio", 0.0), 0.25);
    EXPECT_EQ(manager().GetString("name", ""), "x");
}

/// A record held as JSON text, as the reengagement settings are.
struct Schedule : Vellum::RemoteConfig::RemoteConfigJson {
    // A field absent from the text stays at the value declared here, so {"hours":48} still yields
    // the title "come back".
    int hours = 24;
    std::string title = "come back";
};
// The JSON library finds this by argument-dependent lookup, so it has to stay in the namespace of
// Schedule.
void from_json(const nlohmann::ordered_json& json, Schedule& s) {
    Vellum::Storages::ReadIfPresent(json, "hours", s.hours);
    Vellum::Storages::ReadIfPresent(json, "title", s.title);
}

TEST_F(ReadingFixture, GetJsonParsesIntoANewRecordOrFallsBack) {
    Schedule fallback;
    // -1 tells the fallback apart from a freshly made record, which would show 24.
    fallback.hours = -1;
    struct Case {
        const char* name;
        const char* text;  // null: the key is unknown
        int hours;
        const char* title;
        bool parsed;
    };
    // Failure is total: one field of the wrong kind rejects the whole text, so a caller gets the
    // fallback and no half-filled record.
    const std::vector<Case> cases = {
        {"missing key", nullptr, -1, "come back", false},
        {"empty text", "", -1, "come back", false},
        {"not JSON", "{hours:", -1, "come back", false},
        {"not an object", "[1,2]", -1, "come back", false},
        {"a field of the wrong kind", R"({"hours":"soon"})", -1, "come back", false},
        {"absent fields keep their declared values", R"({"hours":48})", 48, "come back", true},
        {"every field", R"({"hours":6,"title":"hi"})", 6, "hi", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) {
            service().SetActive({{"reengagement", c.text}});
        } else {
            service().SetActive({});
        }
        // Cleared so that a message found below comes from this case.
        log.Clear();
        const Schedule got = manager().GetJson<Schedule>("reengagement", fallback);
        EXPECT_EQ(got.hours, c.hours);
        EXPECT_EQ(got.title, c.title);
        // A parsed record carries its source text and key; the fallback comes back with both
        // empty.
        EXPECT_EQ(got.Json, c.parsed ? c.text : "");
        EXPECT_EQ(got.ConfigKey, c.parsed ? "reengagement" : "");
        if (!c.text) {
            EXPECT_TRUE(log.Contains("does not contains key: reengagement"));
        }
    }
}

TEST(RemoteConfigEnumNames, TryParseFindsNamesInAnyCaseThenInSnakeCase) {
    engine::LogCapture log{engine::LogLevel::Debug};
    struct Case {
        const char* text;
        bool found;
        ConversionValueType value;
    };
    // "adimpressions" matches the enum name when case is ignored. "ad_impressions" matches only
    // after its conversion to AdImpressions, and a space is not treated like an underscore.
    const std::vector<Case> cases = {
        {"ad_impressions", true, ConversionValueType::AdImpressions},
        {"AdImpressions", true, ConversionValueType::AdImpressions},
        {"adimpressions", true, ConversionValueType::AdImpressions},
        {"REVENUE", true, ConversionValueType::Revenue},
        {"sessions", true, ConversionValueType::Sessions},
        {"ad impressions", false, ConversionValueType::Sessions},
        {"", false, ConversionValueType::Sessions},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        ConversionValueType value = ConversionValueType::Sessions;
        EXPECT_EQ(Vellum::RemoteConfig::RemoteConfigManager::TryParse(c.text, value), c.found);
        EXPECT_EQ(value, c.value);
        // The comparison works both ways: a failed parse must log the message, and a successful
        // one must not.
        EXPECT_EQ(log.Contains(std::string("Cannot convert: \"") + c.text + "\" to ConversionValueType."), !c.found);
    }
}

// Underscores are dropped, and the letter at the start or after one is raised. Other letters keep
// their case, so "keep_inSide" becomes KeepInSide, and a double underscore acts like a single one.
TEST(RemoteConfigEnumNames, SnakeCaseBecomesUpperCamelCase) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ad_impressions", "AdImpressions"}, {"revenue", "Revenue"}, {"a_b_c", "ABC"},
        {"_leading", "Leading"},             {"trailing_", "Trailing"}, {"double__gap", "DoubleGap"},
        {"keep_inSide", "KeepInSide"},       {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Vellum::RemoteConfig::RemoteConfigManager::ConvertSnakeToCamel(in), out) << in;
}

}  // namespace
