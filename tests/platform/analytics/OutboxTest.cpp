#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/analytics/Outbox.h"

namespace {

using platform::analytics::OutboxEntry;
using platform::analytics::ReadOutbox;
using platform::analytics::ToOutboxLine;
using platform::analytics::WriteOutbox;

// What the last run left: whole entries are read back as written; a torn last line, foreign bytes
// and entries missing a part are counted as damaged and skipped, never stopping the rest.
TEST(Outbox, ReadsWholeEntriesAndCountsTheRestAsDamaged) {
    const OutboxEntry a{"00ff", "analytics", R"({"kind":"event","name":"a"})"};
    const OutboxEntry b{"AB12", "social", R"({"kind":"event","name":"b","params":{}})"};
    struct Case {
        const char* what;
        std::string text;
        std::vector<OutboxEntry> entries;
        std::size_t damaged;
    };
    const std::string lineA = ToOutboxLine(a);
    const std::string lineB = ToOutboxLine(b);
    const std::vector<Case> cases = {
        {"empty", "", {}, 0},
        {"two entries", lineA + "\n" + lineB + "\n", {a, b}, 0},
        {"no final line break", lineA + "\n" + lineB, {a, b}, 0},
        {"CRLF and blank lines", lineA + "\r\n\n\n" + lineB + "\r\n", {a, b}, 0},
        {"torn last line", lineA + "\n" + lineB.substr(0, lineB.size() / 2), {a}, 1},
        {"binary garbage between", lineA + "\n\x01\xff\xfe garbage\n" + lineB + "\n", {a, b}, 1},
        {"record not an object", R"({"id":"1","service":"analytics","record":[1]})", {}, 1},
        {"id not a string", R"({"id":1,"service":"analytics","record":{}})", {}, 1},
        {"id with a quote", R"({"id":"a\"b","service":"analytics","record":{}})", {}, 1},
        {"empty id", R"({"id":"","service":"analytics","record":{}})", {}, 1},
        {"service naming a path", R"({"id":"1","service":"../x","record":{}})", {}, 1},
        {"extra member", R"({"id":"1","service":"analytics","record":{},"x":0})", {}, 1},
        {"missing record", R"({"id":"1","service":"analytics","other":{}})", {}, 1},
        {"too deep",
         R"({"id":"1","service":"analytics","record":)" + std::string(40, '[') + std::string(40, ']') + "}",
         {},
         1},
        {"a plain number", "42", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = ReadOutbox(c.text);
        EXPECT_EQ(read.entries, c.entries);
        EXPECT_EQ(read.damagedLines, c.damaged);
    }
}

// The record comes back as the same JSON whatever spacing it was stored with, and a written
// outbox (or a slice of it, one batch) reads back to exactly its entries.
TEST(Outbox, WrittenEntriesReadBackExactlyAndSlicesAreBatches) {
    const std::vector<OutboxEntry> entries = {
        {"1", "analytics", R"({"a":1})"}, {"2", "engine", R"({"b":"é"})"}, {"3", "mediation", R"({})"}};
    EXPECT_EQ(ReadOutbox(WriteOutbox(entries)).entries, entries);
    EXPECT_EQ(ReadOutbox(WriteOutbox(entries, 1, 5)).entries, (std::vector<OutboxEntry>{entries[1], entries[2]}));
    EXPECT_EQ(WriteOutbox(entries, 3), "");
    EXPECT_EQ(WriteOutbox(entries, 7), "");

    const auto spaced = ReadOutbox(R"({ "id" : "9", "service" : "social", "record" : { "k" : [ 1, 2 ] } })");
    ASSERT_EQ(spaced.entries.size(), 1u);
    EXPECT_EQ(spaced.entries[0].record, R"({"k":[1,2]})");
}

}  // namespace
