/*
 * Calls the link warning with different wired and empty slots and compares the captured log with
 * the exact text expected, or with silence. World and log capture are made anew for each case,
 * because the test-run flag is given to the world at construction and lines of one case must not
 * count in the next.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "game/util/UnwiredLinks.h"

namespace {

TEST(UnwiredLinksTest, OneWarningNamesEveryEmptySlotOfAGameRun) {
    struct Case {
        const char* name;
        bool testRun;
        bool aWired, bWired;
        const char* expected;  // nullptr: nothing logged
    };
    const Case cases[] = {
        {"two empty", false, false, false, "Thing: not wired, so these calls do nothing: a, b"},
        {"one empty", false, true, false, "Thing: not wired, so these calls do nothing: b"},
        {"all wired", false, true, true, nullptr},
        {"a test run", true, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World world({.freshDataDirectory = false, .testRun = c.testRun});
        engine::LogCapture log(engine::LogLevel::Debug);
        WarnUnwiredLinks("Thing", {{"a", c.aWired}, {"b", c.bWired}});
        const auto lines = log.Lines();
        if (!c.expected) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // An assertion that stops the test, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(lines[0].text, c.expected);
    }
}

}  // namespace
