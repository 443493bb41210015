/*
 * Checks how hard a picture is rated, how few ink parts mix a colour, and in what order pictures
 * become levels. Small pictures built from filled blocks go through AnswerAnalysis into
 * Difficulty::Measure, and the result is compared with figures worked out by hand. The recipe
 * search is held against known colours and against a trial of every smaller mix. The ordering
 * tests hand made-up names and scores straight to LevelOrder::Suggest, so they need no images.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Difficulty.h"
#include "InkFit.h"
#include "InkRecipe.h"
#include "LevelOrder.h"
#include "game/PictureFixture.h"
#include "game/picture/AnswerAnalysis.h"

namespace {

using pigtest::Picture;

constexpr engine::Color32 kRed{255, 0, 0, 255};
// 85 / 255 is one third, so this is the byte form of the 1/3, 1/3, 1/3 target in KnownColours.
constexpr engine::Color32 kGrey{85, 85, 85, 255};       // one part each of red, blue and green
constexpr engine::Color32 kNavy{0, 0, 100, 255};        // darker than any blend: no recipe
constexpr engine::Color32 kSolidTeal = pigtest::kTeal;  // blue + green

// The analysis must hold the answer before Difficulty reads it. Each call starts a fresh one, so
// nothing carries over from one picture to the next.
Difficulty Measure(const Picture& p) {
    AnswerAnalysis a;
    a.SetAnswer(p.image);
    return Difficulty::Measure(a);
}

// Blocks start on grid lines, so a block [x0, x1) × [y0, y1) covers ((x1 − x0) / 16) · ((y1 − y0) / 16)
// grid points.
TEST(DifficultyMeasure, SyntheticPicturesWithKnownAnswers) {
    struct Expected {
        // smallest counts grid points, not pixels, in the smallest connected patch.
        int colors, mixed, smallest;
        std::array<int, 5> hardestParts;  // red, blue, yellow, green, white; all 0 = no recipe
        engine::Color32 hardest;
        // The scores here fit colours + 1.5 per mixed colour + steps of the hardest recipe + 3 /
        // smallest patch, rounded to two decimals. The island row gives 1 + 1.5 + 1 + 3 / 4 =
        // 4.25; the 8-point row gives 3.875, written 3.88. Without a recipe, InkRecipe::MaxParts
        // takes the place of the steps.
        double score;
    };
    struct Case {
        const char* what;
        Picture picture;
        Expected expected;
    };
    // The outline, x = 100 to 109, lies between grid columns 96 and 112, so it covers no grid
    // point yet splits the pink into five columns of ten on each side. The joining bar, y = 40 to
    // 43, lies between rows 32 and 48 in the same way and adds no points.
    const std::vector<Case> cases = {
        {"one starting ink on 100 points",
         Picture().Fill(32, 32, 192, 192, kRed),
         {1, 0, 100, {1, 0, 0, 0, 0}, kRed, 1.03}},
        {"pink, and a far island of it on 4 points",
         Picture().Fill(32, 32, 192, 192, pigtest::kPink).Fill(320, 320, 352, 352, pigtest::kPink),
         {1, 1, 4, {1, 0, 0, 0, 1}, pigtest::kPink, 4.25}},
        {"an outline cuts a patch in two (50 and 50), off the grid",
         Picture().Fill(32, 32, 192, 192, pigtest::kPink).Fill(100, 32, 110, 192, pigtest::kOutline),
         {1, 1, 50, {1, 0, 0, 0, 1}, pigtest::kPink, 3.56}},
        // Two 16-point blocks joined by a bar between grid rows are one 32-point patch; the lone
        // 8-point block is the smallest.
        {"patches join through pixels off the grid",
         Picture()
             .Fill(32, 32, 96, 96, kSolidTeal)
             .Fill(160, 32, 224, 96, kSolidTeal)
             .Fill(96, 40, 160, 44, kSolidTeal)
             .Fill(320, 32, 352, 96, kSolidTeal),
         {1, 1, 8, {0, 1, 0, 1, 0}, kSolidTeal, 3.88}},
        {"the hardest colour is the longest recipe, not the first colour",
         Picture().Fill(32, 32, 192, 192, kRed).Fill(256, 32, 416, 192, kGrey),
         {2, 1, 100, {1, 1, 0, 1, 0}, kGrey, 5.53}},
        {"a colour without a recipe is hardest of all",
         Picture().Fill(32, 32, 192, 192, pigtest::kPink).Fill(256, 32, 416, 192, kNavy),
         {2, 2, 100, {0, 0, 0, 0, 0}, kNavy, 2 + 3 + InkRecipe::MaxParts + 0.03}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Difficulty d = Measure(c.picture);
        const Expected& e = c.expected;
        EXPECT_EQ(d.colors, e.colors);
        EXPECT_EQ(d.mixedColors, e.mixed);
        EXPECT_EQ(d.smallestRegion, e.smallest);
        EXPECT_EQ(d.hardestRecipe.parts, e.hardestParts);
        // An all-zero row stands for no recipe, so found has to be false exactly there.
        EXPECT_EQ(d.hardestRecipe.found, (e.hardestParts != std::array<int, 5>{}));
        EXPECT_EQ(engine::ToColor32(d.hardestColorValue), e.hardest);
        EXPECT_DOUBLE_EQ(d.score, e.score);
    }
}

TEST(DifficultyMeasure, PictureWithoutAnswerColoursMeasuresZero) {
    const Difficulty d = Measure(Picture().Fill(32, 32, 192, 192, pigtest::kOutline));
    EXPECT_EQ(d.colors, 0);
    EXPECT_EQ(d.smallestRegion, 0);
    // -1 marks the lack of a hardest colour, where 0 could be taken for the first one.
    EXPECT_EQ(d.hardestColor, -1);
    EXPECT_EQ(d.score, 0.0);
}

TEST(InkRecipeShortest, KnownColours) {
    struct Case {
        engine::Color target;
        std::string text;
        // In these rows steps is one less than parts: three parts take two steps. A target without
        // a recipe gives 0 for all three, not -1 steps.
        int parts, inks, steps;
    };
    const std::vector<Case> cases = {
        {{1, 0, 0}, "1 red", 1, 1, 0},
        {{0.95f, 0.95f, 0.9f}, "1 white", 1, 1, 0},  // close enough to snap without mixing
        {{1, 0.5f, 0.5f}, "1 red + 1 white", 2, 2, 1},
        {{1.0f / 3, 1.0f / 3, 1.0f / 3}, "1 red + 1 blue + 1 green", 3, 3, 2},
        {{0, 0, 100.0f / 255}, "none within 12 parts", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const InkRecipe r = InkRecipe::Shortest(c.target);
        EXPECT_EQ(r.Text(), c.text);
        EXPECT_EQ(r.Parts(), c.parts);
        EXPECT_EQ(r.Inks(), c.inks);
        EXPECT_EQ(r.Steps(), c.steps);
    }
}

// Over a spread of colours the inks can reach: the recipe is within the match threshold, its
// blend is what its parts give, and no recipe of fewer parts is (checked by trying them all).
TEST(InkRecipeShortest, NoShorterRecipeExists) {
    const auto& inks = InkFit::Inks();
    // Weights each ink by its share of the total: {1, 0, 0, 0, 1} is half red and half white. The
    // total is a divisor, so p must hold at least one part.
    auto blendOf = [&](const std::array<int, 5>& p) {
        const int total = std::accumulate(p.begin(), p.end(), 0);
        engine::Color c(0, 0, 0);
        for (std::size_t i = 0; i < 5; ++i) c = c + inks[i] * (static_cast<float>(p[i]) / static_cast<float>(total));
        return c.WithAlpha(1);
    };
    // Tries each way to share out the remaining parts among the inks from this one on, and stops
    // at the first blend within the threshold. It is a std::function because a lambda held in an
    // auto variable cannot call itself by name.
    std::function<bool(std::array<int, 5>&, std::size_t, int, engine::Color)> anyWithin =
        [&](std::array<int, 5>& p, std::size_t ink, int left, engine::Color target) {
            // The last ink takes whatever is left, so a finished mix has exactly the number of
            // parts asked for; 3 parts over five inks make 35 mixes. All five entries are
            // rewritten on the way here, so old values in p do no harm.
            if (ink == 4) {
                p[4] = left;
                return AnswerAnalysis::GetColorDifference(blendOf(p), target) < AnswerAnalysis::MatchThreshold;
            }
            for (int v = 0; v <= left; ++v) {
                p[ink] = v;
                if (anyWithin(p, ink + 1, left - v, target)) return true;
            }
            return false;
        };
    int longest = 0;
    for (float r : {0.2f, 0.5f, 0.8f})
        for (float g : {0.1f, 0.45f, 0.9f})
            for (float b : {0.05f, 0.4f, 0.7f}) {
                const engine::Color target(r, g, b);
                const InkRecipe recipe = InkRecipe::Shortest(target);
                SCOPED_TRACE(std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ": " +
                             recipe.Text());
                // The fit may use any fractions, while a recipe needs whole parts and has a limit
                // on them. A colour only just within the threshold may thus have no recipe; one
                // with more than 0.02 to spare must have one.
                if (InkFit::Nearest(target).difference < AnswerAnalysis::MatchThreshold - 0.02f) {
                    ASSERT_TRUE(recipe.found);
                }
                if (!recipe.found) continue;
                longest = std::max(longest, recipe.Parts());
                EXPECT_LT(recipe.difference, AnswerAnalysis::MatchThreshold);
                EXPECT_NEAR(AnswerAnalysis::GetColorDifference(blendOf(recipe.parts), target), recipe.difference,
                            1e-6f);
                // Starts at 1 because 0 parts have no blend. A one-part recipe skips the loop, as
                // nothing is shorter.
                for (int shorter = 1; shorter < recipe.Parts(); ++shorter) {
                    std::array<int, 5> p{};
                    EXPECT_FALSE(anyWithin(p, 0, shorter, target)) << shorter << " parts would do";
                }
            }
    EXPECT_GE(longest, 3);  // the spread does reach past the simple two-ink mixes
}

class LevelOrderSuggest : public ::testing::Test {
protected:
    // Pictures p00 … p(n-1) with score = their number, handed over in a scrambled order.
    static std::vector<LevelOrder::Picture> Numbered(int n, const std::vector<std::string>& extra = {}) {
        std::vector<LevelOrder::Picture> out;
        for (int i = 0; i < n; ++i) {
            // For n = 6 the numbers come out as 3, 4, 5, 0, 1, 2.
            const int k = (i * 7 + 3) % n;  // a permutation when n is not a multiple of 7
            // The padding zero makes names sort like their numbers; p2 would come after p10.
            out.push_back({(k < 10 ? "p0" : "p") + std::to_string(k), static_cast<double>(k)});
        }
        for (const std::string& name : extra) out.push_back({name, 100.0});
        return out;
    }
};

TEST_F(LevelOrderSuggest, RisesWithABreatherEverySeventhLevel) {
    for (int n : {20, 30, 60}) {
        SCOPED_TRACE(n);
        // n counts the pinned picture too, so Numbered gets 19, 29 or 59, none of them a multiple
        // of 7.
        const auto levels = LevelOrder::Suggest(Numbered(n - 1, {"st_first"}), "st_first");
        ASSERT_EQ(levels.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(levels[0].name, "st_first");  // even though it scores highest
        std::vector<std::string> names;
        for (const auto& l : levels) names.push_back(l.name);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a picture twice";

        // The curve is the run of levels that are not breathers. It starts below 0 because p00
        // scores 0, and the loop starts at index 1 because the pinned level's 100 would spoil the
        // rise.
        double lastCurve = -1;
        int breathers = 0;
        for (std::size_t i = 1; i < levels.size(); ++i) {
            const int level = static_cast<int>(i) + 1;
            SCOPED_TRACE(level);
            // Index 6 is level 7. The last level is exempt, so a breather has a neighbour on both
            // sides.
            EXPECT_EQ(levels[i].breather, level % LevelOrder::BreatherEvery == 0 && level < n);
            if (!levels[i].breather) {
                EXPECT_GT(levels[i].score, lastCurve);
                lastCurve = levels[i].score;
                continue;
            }
            ++breathers;
            // Clearly easier than both neighbours: several places down the curve.
            EXPECT_LE(levels[i].score + 2, levels[i - 1].score);
            EXPECT_LE(levels[i].score + 2, levels[i + 1].score);
        }
        // n - 1 leaves out the last level: 20 levels have breathers at 7 and 14, and 19 / 7 = 2.
        EXPECT_EQ(breathers, (n - 1) / LevelOrder::BreatherEvery);
    }
}

TEST_F(LevelOrderSuggest, DependsOnlyOnNamesAndScores) {
    std::vector<LevelOrder::Picture> pictures = Numbered(29, {"st_first"});
    pictures.push_back({"b_tie", 8.0});  // ties with p08 (neither a breather): names decide
    const auto once = LevelOrder::Suggest(pictures, "st_first");
    // b_tie now comes before p08 instead of after it, so a sort that left ties in input order
    // would give two different lists.
    std::reverse(pictures.begin(), pictures.end());
    const auto reversed = LevelOrder::Suggest(pictures, "st_first");
    ASSERT_EQ(once.size(), reversed.size());
    for (std::size_t i = 0; i < once.size(); ++i) EXPECT_EQ(once[i].name, reversed[i].name) << i;
    const auto tie = std::find_if(once.begin(), once.end(), [](const auto& l) { return l.name == "b_tie"; });
    ASSERT_NE(tie, once.end());
    EXPECT_EQ(std::next(tie)->name, "p08");
}

TEST_F(LevelOrderSuggest, ShortListsAndAMissingFirstPicture) {
    const auto six = LevelOrder::Suggest(Numbered(6), "st_first");  // not among them: nothing pinned
    std::vector<std::string> names;
    for (const auto& l : six) {
        names.push_back(l.name);
        EXPECT_FALSE(l.breather);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"p00", "p01", "p02", "p03", "p04", "p05"}));
    EXPECT_TRUE(LevelOrder::Suggest({}, "st_first").empty());
    // Seven levels: the seventh is the last, and the game does not end on a breather.
    for (const auto& l : LevelOrder::Suggest(Numbered(6, {"st_first"}), "st_first")) EXPECT_FALSE(l.breather);
}

}  // namespace
