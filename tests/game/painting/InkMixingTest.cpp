/*
 * Checks one step of ink mixing as a table of cases, each giving the blobs touched and the outcome
 * expected. Mix takes the blobs, the copy's index and place and the height of the held ink, and
 * returns the brush colour, whether to recolour, which blobs are absorbed or share the blend, and
 * the ink left. Blobs are named by their index in the touched list.
 */
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/painting/InkMixing.h"

namespace {

using engine::Color;
using engine::Vector3;
using inkmixing::Blob;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlue{0, 0, 1, 1};

// A blob lying `dx` world units to the right of the copy, which sits at the origin.
Blob At(float dx, float height, Color color, bool clone) { return {Vector3{dx, 0.0f, 0.0f}, height, color, clone}; }

struct Case {
    const char* name;
    std::vector<Blob> touched;  // the copy, when touched, comes first
    // When false, step.copy stays unset, so a blob lying at the copy's place counts as an ordinary
    // one.
    bool copyTouched;
    float heldHeight;
    // False in the cases that touch nothing; `brush` is then left empty and not compared.
    bool brushExpected;
    Color brush;
    bool recolour;
    // Filled independently of `recolour`: in the case with blobs at 0.07 and 0.071, the first is
    // within 0.0707 and absorbed although all the inks are red.
    std::vector<std::size_t> absorbed;
    // Empty when there is no recolouring. Otherwise it holds the copy and the clones nearer than 1
    // that are not absorbed: 0.99 is in, exactly 1.0 is out.
    std::vector<std::size_t> sharers;
    // Half of heldHeight, but not below 0.03: 0.2 gives 0.1, while 0.05 would give 0.025 and is
    // raised to 0.03.
    float heldAfter;
};

class InkMixingCases : public ::testing::TestWithParam<Case> {};

TEST_P(InkMixingCases, OneStep) {
    const Case& c = GetParam();
    inkmixing::Step step;
    step.touched = c.touched;
    if (c.copyTouched) step.copy = 0;
    // With the copy at the origin, the `dx` given to At is the blob's distance from it.
    step.copyAt = Vector3{};
    step.heldHeight = c.heldHeight;

    const inkmixing::Outcome out = inkmixing::Mix(step);
    // Stops the case on a mismatch, since the lines below dereference the brush.
    ASSERT_EQ(out.brush.has_value(), c.brushExpected);
    if (c.brushExpected) {
        // The expected blend is the average weighted by height: red at 0.1 and white at 0.3 give
        // green 0.3 / 0.4 = 0.75. Absorbed and far blobs weigh in too, so one red among five equal
        // blobs gives 0.2 red and 0.8 blue. The tolerance is finer than the 0.0000045 blue of the
        // hair-apart case, so a brush left at pure red would fail there.
        EXPECT_NEAR(out.brush->r, c.brush.r, 1e-6f);
        EXPECT_NEAR(out.brush->g, c.brush.g, 1e-6f);
        EXPECT_NEAR(out.brush->b, c.brush.b, 1e-6f);
        EXPECT_EQ(out.brush->a, 1.0f);
    }
    EXPECT_EQ(out.recolour, c.recolour);
    EXPECT_EQ(out.absorbed, c.absorbed);
    EXPECT_EQ(out.sharers, c.sharers);
    EXPECT_FLOAT_EQ(out.heldHeight, c.heldAfter);
}

// √0.005 ≈ 0.0707 world units is the absorbing reach, 1 the sharing reach.
INSTANTIATE_TEST_SUITE_P(
    Steps, InkMixingCases,
    ::testing::Values(
        Case{"nothing touched still halves the held ink", {}, false, 0.2f, false, {}, false, {}, {}, 0.1f},
        Case{"two blobs blend by height",
             {At(0.0f, 0.1f, kRed, true), At(0.5f, 0.3f, kWhite, false)},
             true,
             0.2f,
             true,
             {1.0f, 0.75f, 0.75f, 1.0f},
             true,
             {},
             {0},
             0.1f},
        Case{"the blend keeps no alpha of the inks",
             {At(0.0f, 0.2f, Color{1, 0, 0, 0.5f}, true), At(0.5f, 0.2f, Color{0, 0, 1, 0.5f}, false)},
             true,
             0.2f,
             true,
             {0.5f, 0.0f, 0.5f, 1.0f},
             true,
             {},
             {0},
             0.1f},
        Case{"one colour is no recolouring",
             {At(0.0f, 0.1f, kRed, true), At(0.3f, 0.2f, kRed, true)},
             true,
             0.2f,
             true,
             kRed,
             false,
             {},
             {},
             0.1f},
        Case{"colours a hair apart still count as one",
             {At(0.0f, 0.1f, kRed, true), At(0.3f, 0.1f, Color{1, 0, 0.000009f, 1}, true)},
             true,
             0.2f,
             true,
             {1.0f, 0.0f, 0.0000045f, 1.0f},
             false,
             {},
             {},
             0.1f},
        Case{"a blob under the copy is absorbed, the copy and one just beyond reach are not",
             {At(0.0f, 0.1f, kRed, true), At(0.07f, 0.1f, kRed, true), At(0.071f, 0.1f, kRed, true)},
             true,
             0.2f,
             true,
             kRed,
             false,
             {1},
             {},
             0.1f},
        Case{"a blob at the copy's place that is not the copy is absorbed",
             {At(0.0f, 0.1f, kRed, true)},
             false,
             0.2f,
             true,
             kRed,
             false,
             {0},
             {},
             0.1f},
        Case{"near clones share the blend; starting blobs, far and absorbed ones do not",
             {At(0.0f, 0.1f, kRed, true), At(0.99f, 0.1f, kBlue, true), At(0.5f, 0.1f, kBlue, false),
              At(1.0f, 0.1f, kBlue, true), At(0.05f, 0.1f, kBlue, true)},
             true,
             0.2f,
             true,
             {0.2f, 0.0f, 0.8f, 1.0f},
             true,
             {4},
             {0, 1},
             0.1f},
        Case{"blobs with no ink leave the first colour",
             {At(0.0f, 0.0f, kWhite, true), At(0.5f, 0.0f, kRed, false)},
             true,
             0.2f,
             true,
             kWhite,
             true,
             {},
             {0},
             0.1f},
        Case{"the held ink halves down to the floor", {}, false, 0.05f, false, {}, false, {}, {}, 0.03f},
        Case{"the floor holds", {}, false, 0.03f, false, {}, false, {}, {}, 0.03f},
        Case{"a fuller blob halves past the starting height", {}, false, 0.6f, false, {}, false, {}, {}, 0.3f}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so "the floor holds"
        // becomes "the_floor_holds". Two cases must still differ after the replacement, because
        // duplicate names are rejected.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
