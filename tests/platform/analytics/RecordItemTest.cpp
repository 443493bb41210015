/*
 * Checks how ToJsonLine turns a record into one line of JSON and how UtcTimestamp writes its time.
 * Records are built at fixed instants through At, written to text, then parsed again, so the
 * checks look at what a reader of the line gets and not at its raw spelling. Values that JSON has
 * no form for are covered as well.
 */
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/analytics/RecordItem.h"

namespace {

using platform::analytics::RecordItem;
using platform::analytics::ToJsonLine;
using platform::analytics::TypedParams;
using platform::analytics::UtcTimestamp;
using Json = nlohmann::ordered_json;

// Counts from the Unix epoch, so a fixed number gives a fixed timestamp: 1767323045678 must come
// out as 2026-01-02T03:04:05.678Z.
std::chrono::system_clock::time_point At(std::int64_t unixMillis) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(unixMillis));
}

// Each value keeps the type it was given, so a reader can tell an int64 score from a double one.
TEST(RecordItem, LineKeepsKindNameAndEachParameterWithItsType) {
    const RecordItem item{At(1767323045678),
                          "event",
                          "post_score",
                          {{"flag", true},
                           {"small", std::int32_t{-7}},
                           {"big", std::int64_t{1} << 40},
                           {"ratio", 0.5f},
                           {"value", 1.25},
                           {"text", std::string("a\"b\n")}}};
    const std::string line = ToJsonLine(item);
    // The text parameter holds a real line break, so this fails unless the writer escapes it; a
    // raw one would split the record in two for anyone reading by lines.
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one record, one line";
    const Json json = Json::parse(line);
    EXPECT_EQ(json["time"], "2026-01-02T03:04:05.678Z");
    EXPECT_EQ(json["kind"], "event");
    EXPECT_EQ(json["name"], "post_score");
    // A list and not a map, because the order of the parameters is checked too. 0.5 and 1.25 are
    // exact in binary, so comparing them after the trip through text needs no tolerance.
    const std::vector<std::pair<std::string, Json>> expected = {
        {"flag", {{"type", "bool"}, {"value", true}}},          {"small", {{"type", "int32"}, {"value", -7}}},
        {"big", {{"type", "int64"}, {"value", 1099511627776}}}, {"ratio", {{"type", "float"}, {"value", 0.5}}},
        {"value", {{"type", "double"}, {"value", 1.25}}},       {"text", {{"type", "string"}, {"value", "a\"b\n"}}},
    };
    // Must stop the test on a mismatch: the loop below indexes expected by position and would run
    // past its end if the line had more parameters.
    ASSERT_EQ(json["params"].size(), expected.size());
    std::size_t i = 0;
    for (const auto& [name, value] : json["params"].items()) {
        EXPECT_EQ(name, expected[i].first) << "in the order given";
        EXPECT_EQ(value, expected[i].second) << name;
        ++i;
    }
}

// What JSON cannot hold as given still gives a readable line, never a lost one.
TEST(RecordItem, ValuesJsonCannotHoldStillMakeAReadableLine) {
    struct Case {
        const char* what;
        TypedParams params;
        Json expected;
    };
    // NaN and the infinities become strings beside their numeric type, the stray byte 0xFF becomes
    // U+FFFD (EF BF BD), and a repeated name turns its entry into an array of both typed values.
    const std::vector<Case> cases = {
        {"NaN", {{"v", std::nan("")}}, {{"v", {{"type", "double"}, {"value", "NaN"}}}}},
        {"infinity",
         {{"v", -std::numeric_limits<float>::infinity()}},
         {{"v", {{"type", "float"}, {"value", "-Infinity"}}}}},
        {"broken UTF-8", {{"v", std::string("a\xff")}}, {{"v", {{"type", "string"}, {"value", "a\xEF\xBF\xBD"}}}}},
        {"a name given twice keeps both values",
         {{"v", std::int32_t{1}}, {"v", std::int32_t{2}}},
         {{"v", Json::array({{{"type", "int32"}, {"value", 1}}, {{"type", "int32"}, {"value", 2}}})}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Json json = Json::parse(ToJsonLine(RecordItem{At(0), "event", "e", c.params}));
        EXPECT_EQ(json["params"], c.expected);
    }
}

TEST(RecordItem, TimestampsAreUtcWithMilliseconds) {
    // -1 guards the rounding: the millisecond before the epoch must be .999 of the previous
    // second, not a negative fraction. The last case is a leap day in a century year that is
    // divisible by 400.
    const std::vector<std::pair<std::int64_t, const char*>> cases = {
        {0, "1970-01-01T00:00:00.000Z"},
        {999, "1970-01-01T00:00:00.999Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
        {951782400000, "2000-02-29T00:00:00.000Z"},
    };
    for (const auto& [millis, text] : cases) EXPECT_EQ(UtcTimestamp(At(millis)), text) << millis;
}

}  // namespace
