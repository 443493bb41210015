/*
 * Checks the recipes PlanRecipes returns for a target colour: a base ink followed by touches, each
 * blending another ink in by a share. The tests judge the first recipe's closeness, replay its
 * touches to confirm the stated colours, and check that a smaller palette limits the inks used.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/bot/MixRecipe.h"
#include "game/painting/Inks.h"
#include "game/picture/AnswerAnalysis.h"

namespace {

// Recipes name inks by index into this list, so the order gives base and ink their meaning: 0 is
// StartRed, 4 is StartWhite.
const std::vector<engine::Color> kInks = {Inks::StartRed, Inks::StartBlue, Inks::StartYellow, Inks::StartGreen,
                                          Inks::StartWhite};

engine::Color Rgb8(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Colours of the shipped pictures: plain inks, halves of two inks, and blends of three.
TEST(MixRecipe, BestRecipeReachesEachTargetWithinTheSharesADragCanMake) {
    struct Case {
        const char* name;
        engine::Color target;
        std::size_t touches;
    };
    const Case cases[] = {
        {"yellow", Rgb8(255, 255, 0), 0},  {"orange", Rgb8(255, 128, 0), 1}, {"pink", Rgb8(255, 128, 128), 1},
        {"sky", Rgb8(128, 128, 255), 1},   {"brown", Rgb8(128, 64, 64), 2},  {"grey", Rgb8(170, 170, 170), 2},
        {"peach", Rgb8(255, 191, 128), 2}, {"navy", Rgb8(64, 64, 128), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two arguments are the smallest and largest share a touch may have, checked
        // below with a little room for rounding.
        const auto recipes = PlanRecipes(c.target, kInks, 0.25f, 0.62f);
        ASSERT_FALSE(recipes.empty());
        const MixRecipe& best = recipes.front();
        EXPECT_LT(best.difference, 0.05f);
        EXPECT_EQ(best.touches.size(), c.touches);
        for (const auto& t : best.touches) {
            EXPECT_GE(t.alpha, 0.25f - 1e-4f);
            EXPECT_LE(t.alpha, 0.62f + 1e-4f);
            EXPECT_NE(t.ink, best.base);
        }
        // The colours along the way are what the shares say.
        engine::Color c0 = kInks[static_cast<std::size_t>(best.base)];
        for (const auto& t : best.touches) {
            const engine::Color s = kInks[static_cast<std::size_t>(t.ink)];
            // Each touch works on the colour left by the one before, so order matters: shares of
            // 1/2 and then 1/3 leave the base (1 - 1/2) * (1 - 1/3) = 1/3, an equal blend of
            // three.
            c0 = {c0.r + (s.r - c0.r) * t.alpha, c0.g + (s.g - c0.g) * t.alpha, c0.b + (s.b - c0.b) * t.alpha, 1.0f};
            EXPECT_LT(AnswerAnalysis::GetColorDifference(c0, t.after), 1e-5f);
        }
        EXPECT_LT(AnswerAnalysis::GetColorDifference(c0, best.result), 1e-5f);
    }
}

// With only red and white on the palette (the mixing lesson) a recipe uses those two alone.
TEST(MixRecipe, UsesOnlyTheInksOnThePalette) {
    const std::vector<engine::Color> lesson = {Inks::StartRed, Inks::StartWhite};
    const auto recipes = PlanRecipes(Rgb8(255, 128, 128), lesson, 0.25f, 0.62f);
    ASSERT_FALSE(recipes.empty());
    EXPECT_LT(recipes.front().difference, 0.05f);
    for (const auto& r : recipes) {
        // Indices now refer to the two-ink list, so 0 and 1 are the valid ones, in every recipe
        // and not just the best.
        EXPECT_LT(r.base, 2);
        for (const auto& t : r.touches) EXPECT_LT(t.ink, 2);
    }
}

}  // namespace
