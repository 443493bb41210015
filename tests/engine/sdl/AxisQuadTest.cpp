// Which meshes the renderer may draw as one copy or fill, and the copy that reproduces them.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdl/AxisQuad.h"

namespace {

using engine::AsAxisQuad;

constexpr SDL_Color kWhite{255, 255, 255, 255};

// Corners in the order the image mesh emits them: bottom-left, bottom-right, top-right, top-left
// (y down on the output, so "bottom" has the larger y).
std::vector<SDL_Vertex> Quad(SDL_FPoint bl, SDL_FPoint br, SDL_FPoint tr, SDL_FPoint tl, SDL_FPoint uvBl,
                             SDL_FPoint uvBr, SDL_FPoint uvTr, SDL_FPoint uvTl) {
    return {{bl, kWhite, uvBl}, {br, kWhite, uvBr}, {tr, kWhite, uvTr}, {tl, kWhite, uvTl}};
}

// A 100 x 50 rectangle at (10, 20) showing the whole of a texture, texture rows top first.
std::vector<SDL_Vertex> Upright() {
    return Quad({10, 70}, {110, 70}, {110, 20}, {10, 20}, {0, 1}, {1, 1}, {1, 0}, {0, 0});
}

const std::vector<int> kTwoTriangles{0, 1, 2, 0, 2, 3};

TEST(AxisQuad, ScreenAlignedRectanglesBecomeCopiesWithTheirMirroring) {
    struct Case {
        std::string what;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        SDL_Rect src;
        int flip;
    } cases[] = {
        {"upright", Upright(), kTwoTriangles, {0, 0, 64, 32}, SDL_FLIP_NONE},
        {"other diagonal", Upright(), {0, 1, 3, 1, 2, 3}, {0, 0, 64, 32}, SDL_FLIP_NONE},
        {"mirrored left-right",
         Quad({10, 70}, {110, 70}, {110, 20}, {10, 20}, {1, 1}, {0, 1}, {0, 0}, {1, 0}),
         kTwoTriangles,
         {0, 0, 64, 32},
         SDL_FLIP_HORIZONTAL},
        // A quad turned half around in its plane (the paint canvas): both axes reversed.
        {"half turn",
         Quad({110, 20}, {10, 20}, {10, 70}, {110, 70}, {0, 1}, {1, 1}, {1, 0}, {0, 0}),
         kTwoTriangles,
         {0, 0, 64, 32},
         SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
        {"atlas cell",
         Quad({10, 70}, {110, 70}, {110, 20}, {10, 20}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.25f}, {0.25f, 0.25f}),
         kTwoTriangles,
         {16, 8, 16, 8},
         SDL_FLIP_NONE},
    };
    for (const Case& c : cases) {
        std::optional<engine::AxisQuad> q = AsAxisQuad(c.vertices, c.indices, 64, 32);
        ASSERT_TRUE(q) << c.what;
        EXPECT_FLOAT_EQ(q->dst.x, 10) << c.what;
        EXPECT_FLOAT_EQ(q->dst.y, 20) << c.what;
        EXPECT_FLOAT_EQ(q->dst.w, 100) << c.what;
        EXPECT_FLOAT_EQ(q->dst.h, 50) << c.what;
        EXPECT_EQ(q->src.x, c.src.x) << c.what;
        EXPECT_EQ(q->src.y, c.src.y) << c.what;
        EXPECT_EQ(q->src.w, c.src.w) << c.what;
        EXPECT_EQ(q->src.h, c.src.h) << c.what;
        EXPECT_EQ(static_cast<int>(q->flip), c.flip) << c.what;
    }
}

TEST(AxisQuad, WhatACopyCannotReproduceStaysGeometry) {
    struct Case {
        std::string what;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Case> cases = {
        // u runs down the screen: a quarter turn, which a copy cannot do.
        {"quarter turn", Quad({10, 70}, {110, 70}, {110, 20}, {10, 20}, {1, 1}, {1, 0}, {0, 0}, {0, 1}), kTwoTriangles},
        // A perspective view of a tilted quad: narrower at the top.
        {"trapezoid", Quad({10, 70}, {110, 70}, {90, 20}, {30, 20}, {0, 1}, {1, 1}, {1, 0}, {0, 0}), kTwoTriangles},
        {"rotated a little", Quad({10, 70}, {110, 72}, {110, 22}, {10, 20}, {0, 1}, {1, 1}, {1, 0}, {0, 0}),
         kTwoTriangles},
        // A filled image cut between texels samples part of one: a copy would round it away.
        {"between texels", Quad({10, 70}, {110, 70}, {110, 20}, {10, 20}, {0, 1}, {0.3f, 1}, {0.3f, 0}, {0, 0}),
         kTwoTriangles},
        {"wrapping coordinates", Quad({10, 70}, {110, 70}, {110, 20}, {10, 20}, {0, 2}, {2, 2}, {2, 0}, {0, 0}),
         kTwoTriangles},
        {"one triangle twice", Upright(), {0, 1, 2, 0, 1, 2}},
        {"one triangle", Upright(), {0, 1, 2}},
        {"index out of range", Upright(), {0, 1, 2, 0, 2, 4}},
        {"collapsed", Quad({10, 70}, {10, 70}, {10, 20}, {10, 20}, {0, 1}, {1, 1}, {1, 0}, {0, 0}), kTwoTriangles},
        {"not a number", Quad({10, 70}, {110, 70}, {110, 20}, {NAN, 20}, {0, 1}, {1, 1}, {1, 0}, {0, 0}),
         kTwoTriangles},
    };
    Case shaded{"corners of two colours", Upright(), kTwoTriangles};
    shaded.vertices[2].color = {255, 0, 0, 255};
    cases.push_back(shaded);
    for (const Case& c : cases) EXPECT_FALSE(AsAxisQuad(c.vertices, c.indices, 64, 32)) << c.what;
}

TEST(AxisQuad, UntexturedRectangleIsAFillOfItsColour) {
    std::vector<SDL_Vertex> v = Upright();
    for (SDL_Vertex& p : v) p.color = {10, 20, 30, 128};
    // Texture coordinates mean nothing without a texture, even ones a copy could not take.
    v[1].tex_coord = {0.3f, 7.0f};
    std::optional<engine::AxisQuad> q = AsAxisQuad(v, kTwoTriangles, 0, 0);
    ASSERT_TRUE(q);
    EXPECT_FLOAT_EQ(q->dst.w, 100);
    EXPECT_EQ(q->color.r, 10);
    EXPECT_EQ(q->color.a, 128);
}

}  // namespace
