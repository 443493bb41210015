/*
 * Pins down the exact arithmetic and layout of CPU images: how floats become bytes and back, how
 * pixels are indexed, and which arguments are rejected. Textures and sprites are then checked on
 * top: a texture's revision tells when to upload again, and a sprite's size and pivot derive from
 * its rect. Comparisons are exact, without tolerance, because the conversions are expected to be
 * reproducible to the bit.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image/Image.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"

namespace engine {
namespace {

TEST(ImageSetPixels, ClampsAndRoundsHalfToEven) {
    struct Case {
        float value;
        std::uint8_t expected;
    };
    // NaN fails every ordered comparison, so a clamp made of plain comparisons can let it through;
    // it is expected to become 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // (k + 0.5) / 255 × 255 is exactly k + 0.5 in float, so these are true ties.
    const std::vector<Case> cases = {
        {0.5f / 255.0f, 0},
        {1.5f / 255.0f, 2},
        {2.5f / 255.0f, 2},
        {3.5f / 255.0f, 4},
        {100.5f / 255.0f, 100},
        {101.5f / 255.0f, 102},
        {254.5f / 255.0f, 254},
        {0.5f, 128},                 // 127.5
        {0.5f / 255.0f + 1e-6f, 1},  // just past a tie rounds up
        {0.0f, 0},
        {1.0f, 255},
        {-0.25f, 0},
        {1.75f, 255},
        {-std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::infinity(), 255},
        {nan, 0},
    };
    // One row with a pixel per case, so pixel i belongs to case i.
    Image image(static_cast<int>(cases.size()), 1);
    std::vector<Color> colors;
    // The same value goes into all four channels, so alpha is held to the same rounding as the
    // colours.
    for (const Case& c : cases) colors.push_back({c.value, c.value, c.value, c.value});
    image.SetPixels(colors);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Color32 got = image.GetPixel32(static_cast<int>(i), 0);
        EXPECT_EQ(got, (Color32{cases[i].expected, cases[i].expected, cases[i].expected, cases[i].expected}))
            << "value " << cases[i].value << " gave " << int(got.r);
    }
}

TEST(ImageGetPixels, EveryByteSurvivesTheTripThroughFloats) {
    Image image(256, 1);
    for (int b = 0; b < 256; ++b) {
        const auto v = static_cast<std::uint8_t>(b);
        // Green runs against red and alpha at half its pace, so mixing them up would show in the
        // comparison.
        image.SetPixel32(b, 0, {v, static_cast<std::uint8_t>(255 - b), v, static_cast<std::uint8_t>(b / 2)});
    }
    const std::vector<Color> floats = image.GetPixels();
    ASSERT_EQ(floats.size(), 256u);
    // 51 / 255 is one fifth, so a correctly rounded division gives the very float written as 0.2f;
    // multiplying by a rounded 1 / 255 might not.
    EXPECT_EQ(floats[51].r, 0.2f) << "byte 51 reads as exactly 51 / 255";
    EXPECT_EQ(floats[255].r, 1.0f);
    Image copy(256, 1);
    copy.SetPixels(floats);
    EXPECT_EQ(copy, image);
}

TEST(ImagePixels, IndexIsXPlusWidthTimesYFromTheBottomRow) {
    Image image(3, 2);
    // Index 2 + 3 * 1 = 5, the last of the six pixels.
    image.SetPixel(2, 1, Color::red());   // top-right
    image.SetPixel(0, 0, Color::blue());  // bottom-left
    const std::vector<Color> pixels = image.GetPixels();
    EXPECT_EQ(pixels[2 + 3 * 1], Color::red());
    EXPECT_EQ(pixels[0], Color::blue());
    // Four bytes per pixel put this one at offset 20, where its red channel comes first.
    EXPECT_EQ(image.bytes()[(2 + 3 * 1) * 4], 255) << "bytes use the same row order";
}

TEST(ImagePixels, BlocksCopyBetweenImages) {
    Image source(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Each colour encodes its own coordinates, so a misplaced pixel gives away where it
            // came from.
            source.SetPixel32(x, y, {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 0, 255});
        }
    }
    // Covers x 1 to 3 and y 2 to 3, right up to the image's far corner.
    const std::vector<Color> block = source.GetPixels(1, 2, 3, 2);
    ASSERT_EQ(block.size(), 6u);
    EXPECT_EQ(ToColor32(block[0]), (Color32{10, 20, 0, 255}));
    // The last element of the block is source pixel (1 + 2, 2 + 1) = (3, 3), hence 30 and 30.
    EXPECT_EQ(ToColor32(block[2 + 3 * 1]), (Color32{30, 30, 0, 255}));

    Image target(5, 5, {9, 9, 9, 9});
    // Moves the block's origin to (2, 0), so its last pixel lands on (4, 1).
    target.SetPixels(2, 0, 3, 2, block);
    EXPECT_EQ(target.GetPixel32(2, 0), (Color32{10, 20, 0, 255}));
    EXPECT_EQ(target.GetPixel32(4, 1), (Color32{30, 30, 0, 255}));
    EXPECT_EQ(target.GetPixel32(1, 0), (Color32{9, 9, 9, 9})) << "outside the block is untouched";
    // An empty block may start one past the last pixel, as 4 + 0 does not exceed 4.
    EXPECT_TRUE(source.GetPixels(4, 4, 0, 0).empty());
}

TEST(ImagePixels, MisuseThrowsInsteadOfCorrupting) {
    Image image(2, 2);
    EXPECT_THROW(Image(-1, 2), std::invalid_argument);
    EXPECT_THROW(image.GetPixel(2, 0), std::out_of_range);
    EXPECT_THROW(image.SetPixel32(0, -1, {}), std::out_of_range);
    // The count must match exactly: four pixels are needed and three given.
    EXPECT_THROW(image.SetPixels(std::vector<Color>(3)), std::invalid_argument);
    // Starts inside, but 1 + 2 = 3 passes the width of 2.
    EXPECT_THROW(image.GetPixels(1, 1, 2, 1), std::out_of_range);
    EXPECT_THROW(image.SetPixels(0, 0, 1, 1, std::vector<Color>(2)), std::invalid_argument);
    EXPECT_THROW(RenderTexture(0, 4), std::invalid_argument);
}

TEST(Texture2DRevision, MovesOnlyOnApply) {
    Texture2D texture(2, 2);
    const auto before = texture.revision();
    texture.SetPixel(0, 0, Color::white());
    texture.SetPixels(std::vector<Color>(4, Color::red()));
    EXPECT_EQ(texture.revision(), before) << "pixel writes alone must not trigger an upload";
    EXPECT_EQ(texture.GetPixel(1, 1), Color::red()) << "but the CPU copy changes at once";
    texture.Apply();
    // Two writes and one Apply move the revision by exactly one, so a batch of edits costs a
    // single upload.
    EXPECT_EQ(texture.revision(), before + 1);
}

TEST(SpriteCreate, RejectsRectsOutsideTheTextureAndBadScale) {
    auto texture = std::make_shared<Texture2D>(Image(64, 32), "atlas");
    struct Case {
        Rect rect;
        float pixelsPerUnit;
        bool valid;
    };
    // A rect may touch the texture's edges but not cross them: 0 + 65 and 60 + 8 = 68 both exceed
    // 64. A scale of zero is refused as well, since sizes are divided by it.
    const std::vector<Case> cases = {
        {{0, 0, 64, 32}, 100, true},   {{16, 8, 32, 16}, 50, true},  {{0, 0, 65, 32}, 100, false},
        {{-1, 0, 10, 10}, 100, false}, {{60, 30, 8, 8}, 100, false}, {{0, 0, 10, 10}, 0, false},
    };
    for (const Case& c : cases) {
        if (c.valid) {
            auto sprite = Sprite::Create(texture, c.rect, {0.5f, 0.5f}, c.pixelsPerUnit);
            EXPECT_EQ(sprite->name(), "atlas") << "an unnamed sprite takes its texture's name";
            // For example, 32 x 16 pixels at 50 pixels per unit measure 0.64 x 0.32 units.
            EXPECT_EQ(sprite->worldSize(), (Vector2{c.rect.width / c.pixelsPerUnit, c.rect.height / c.pixelsPerUnit}));
        } else {
            EXPECT_THROW(Sprite::Create(texture, c.rect, {0.5f, 0.5f}, c.pixelsPerUnit), std::invalid_argument)
                << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
        }
    }
    EXPECT_THROW(Sprite::Create(nullptr, {0, 0, 1, 1}), std::invalid_argument);
    // The pivot is a fraction of the rect and is measured from the rect's corner, not the
    // texture's: 0.25 * 32 = 8 and 1.0 * 16 = 16, without the rect's offset of (16, 8).
    auto sprite = Sprite::Create(texture, {16, 8, 32, 16}, {0.25f, 1.0f});
    EXPECT_EQ(sprite->pivotPixels(), (Vector2{8, 16}));
}

}  // namespace
}  // namespace engine
