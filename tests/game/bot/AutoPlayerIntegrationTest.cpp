#include <iostream>
#include <set>

#include <gtest/gtest.h>

#include "BotFixture.h"
#include "game/scene/MainScene.h"

namespace {

using AutoPlayerIntegration = BotFixture;

// From a fresh install the auto-player meets every shipped picture once, in play order, through
// presses, drags and releases alone.
TEST_F(AutoPlayerIntegration, ClearsEveryShippedPictureThroughInput) {
    const int pictures = static_cast<int>(MainSceneAssets::Shipped().answers.size());
    ASSERT_EQ(pictures, 60);
    const bool done = Play(pictures, pictures * 6000);
    std::cout << Table();
    ASSERT_TRUE(done) << results.size() << " of " << pictures << " levels finished";

    int threeStars = 0;
    std::set<std::string> seen;
    for (const auto& r : results) {
        EXPECT_GE(r.stars, 2) << "level " << r.level << " (" << r.picture << ")";
        if (r.stars == 3) ++threeStars;
        seen.insert(r.picture);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), pictures) << "every picture played once";
    EXPECT_GE(threeStars * 10, pictures * 9) << threeStars << " of " << pictures << " with three stars";
}

}  // namespace
