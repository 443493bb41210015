/*
 * Checks the comparison of engine version strings, which gives 1, 0 or -1 for a left side that is
 * newer, equal or older. Strings are split at the dots and compared part by part, where a part is
 * a plain number or a number, a letter and a number, such as 20b2. A part of neither form throws
 * std::invalid_argument.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/common/VellumVersion.h"

namespace {

using Vellum::VellumVersion;

TEST(VellumVersionTest, ComparesPartByPart) {
    struct Case {
        const char* lhs;
        const char* rhs;
        int expected;
    };
    // Within a part the first number decides, then the letter, then the last number: 20a9 is below
    // 20b1 because a comes before b, though 9 is more than 1. Swapping the sides does not just
    // flip the sign: 4.1 against 4.1.3 gives 0, but 4.1.3 against 4.1 gives 1, so this is no
    // ordering to sort by.
    const std::vector<Case> cases = {
        {"4.1.20b2", "4.1.20b1", 1},
        {"4.1", "4.1.3", 0},  // extra parts of the right side are ignored
        {"4.1.3", "4.1", 1},
        {"10.0", "9.9", 1},
        {"4.1.20a9", "4.1.20b1", -1},
        {"2021.3.5f1", "2021.3.5f1", 0},
        {"2021.3.5F1", "2021.3.5f1", 0},  // letter case does not count
        {"2021.3.5f1", "2021.3.12f1", -1},
        {"2021.3.5p1", "2021.3.5f2", 1},
        {"2021.3.5f1", "2021.3.5f2", -1},
        {"1.02", "1.2", 0},
        {"1.2", "1.10", -1},
        {"", "1.2", 0},
        {"-1", "1", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lhs) + " vs " + c.rhs);
        EXPECT_EQ(VellumVersion::CompareEngineVersions(c.lhs, c.rhs), c.expected);
    }
}

TEST(VellumVersionTest, PartOfNeitherFormThrowsInvalidArgument) {
    struct Case {
        const char* lhs;
        const char* rhs;
    };
    // In each row the parts before the bad one are equal, so the comparison does reach it.
    const std::vector<Case> cases = {
        {"4.1.x", "4.1.1"},                // letters only
        {"4.1.1", "4.1.beta"},             // the right side is checked too
        {"4.1.20b", "4.1.20c"},            // no digit after the letter
        {"4.1.1-2b1", "4.1.1b1"},          // the leading group is not a number
        {"4.1.99999999999b1", "4.1.1b1"},  // beyond 32 bits
        {"1.", "1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lhs) + " vs " + c.rhs);
        EXPECT_THROW(VellumVersion::CompareEngineVersions(c.lhs, c.rhs), std::invalid_argument);
    }
}

TEST(VellumVersionTest, LongHostilePartsAreRefusedWithoutRecursion) {
    // A matcher that recursed once for each character could run out of stack at this length; the
    // wanted outcome is the ordinary exception.
    const std::string digitsThenDots = std::string(200000, '1') + "a";
    EXPECT_THROW(VellumVersion::CompareEngineVersions(digitsThenDots, "1a1"), std::invalid_argument);
    const std::string lineFeeds = "1" + std::string(200000, '\n') + "a1";
    EXPECT_THROW(VellumVersion::CompareEngineVersions(lineFeeds, "2a1"), std::invalid_argument);
}

TEST(VellumVersionTest, ComparesWithTheRunningEngine) {
    EXPECT_EQ(VellumVersion::CompareToCurrentEngineVersion(VellumVersion::EngineVersion), 0);
    // The running engine is the left side, so 1 means it is newer than the version given.
    EXPECT_EQ(VellumVersion::CompareToCurrentEngineVersion("0.9"), 1);
    EXPECT_EQ(VellumVersion::CompareToCurrentEngineVersion("99.0"), -1);
}

}  // namespace
