/*
 * Checks how a colour difference becomes stars, and that two stars or more count as a clear.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/GameScore.h"

namespace {

TEST(GameScoreStars, DifferenceToStarsAtTheBoundaries) {
    struct Case {
        float d;
        int stars;
    };
    // Each nextafter value is the largest float below its boundary; the boundary itself earns
    // fewer stars.
    const std::vector<Case> cases = {
        {0.0f, 3}, {std::nextafter(0.25f, 0.0f), 3}, {0.25f, 2}, {std::nextafter(0.5f, 0.0f), 2}, {0.5f, 1}, {1.0f, 1},
    };
    for (Case c : cases) {
        EXPECT_EQ(GameScore::StarCount(c.d), c.stars) << c.d;
        EXPECT_EQ(GameScore::IsClear(GameScore::StarCount(c.d)), c.stars >= 2) << c.d;
    }
}

}  // namespace
