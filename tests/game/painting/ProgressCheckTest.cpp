/*
 * Walks one throttle through a timeline: the check at 1.0 makes the ask at 1.2 wait, and that kept
 * ask falls due at 1.5, half a second on.
 */
#include <gtest/gtest.h>

#include "game/painting/ProgressCheck.h"

namespace {

TEST(ProgressCheckTest, AtMostOneCheckPerIntervalAndARefusedOneRunsWhenItsTimeComes) {
    ProgressCheck check;
    EXPECT_TRUE(check.Ask(1.0f));
    EXPECT_FALSE(check.Due(1.2f)) << "nothing was refused";
    EXPECT_FALSE(check.Ask(1.2f));
    EXPECT_FALSE(check.Due(1.4f));
    EXPECT_TRUE(check.Due(1.5f));
    EXPECT_TRUE(check.Ask(1.5f));
    EXPECT_FALSE(check.Due(2.5f)) << "the kept check ran";
    EXPECT_FALSE(check.Ask(1.9f));
    EXPECT_TRUE(check.Ask(2.0f));
}

}  // namespace
