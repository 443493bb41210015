/*
 * Stamps single discs on plain images and checks the resulting colours, the soft rim, the clipping
 * and the rect that StampDisc reports. Where the rect matters, a copy taken before the stamp is
 * compared with the result, and no changed pixel may lie outside it. Bad input has to leave the
 * image alone and return an empty rect.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/image/Image.h"
#include "paint/Stamp.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Image;
using engine::Vector2;

const Color32 kWhite{255, 255, 255, 255};

Image White() { return Image(512, 512, kWhite); }

// Every pixel that differs between two images lies inside the rect.
void ExpectChangesInside(const Image& before, const Image& after, paint::PixelRect r) {
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.GetPixel32(x, y) != after.GetPixel32(x, y)) {
                // A failed assertion here leaves only this helper, so a bad rect gives one message
                // for its first stray pixel and not thousands, and the calling test goes on.
                ASSERT_TRUE(x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
                    << "pixel " << x << "," << y << " changed outside the reported rect";
            }
}

TEST(StampDisc, CentreTakesExactColourRimIsSoftOutsideIsUntouched) {
    Image image = White();
    const Image before = image;
    paint::PixelRect r = paint::StampDisc(image, {100.0f, 200.0f}, 28.0f, Color{0.2f, 0.4f, 0.6f, 1.0f}, 0.75f);

    // The colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
    EXPECT_EQ(image.GetPixel32(100, 200), (Color32{51, 102, 153, 255}));
    // With pixel centres at half coordinates, the point (100, 200) is a corner where four pixels
    // meet, so this one is as near to it as pixel (100, 200).
    EXPECT_EQ(image.GetPixel32(99, 199), (Color32{51, 102, 153, 255}));
    // Just inside the rim: part brush, part white.
    Color32 rim = image.GetPixel32(100 + 12, 200);
    EXPECT_GT(rim.r, 51);
    EXPECT_LT(rim.r, 255);
    // Beyond the radius (14 px): untouched.
    EXPECT_EQ(image.GetPixel32(100 + 15, 200), kWhite);
    EXPECT_EQ(image.GetPixel32(100, 200 - 15), kWhite);
    // 11 * 11 + 11 * 11 = 242 is more than 14 * 14 = 196, so this pixel is outside the disc
    // although each offset alone is below 14.
    EXPECT_EQ(image.GetPixel32(100 + 11, 200 + 11), kWhite);  // corner of the bounding box

    ASSERT_FALSE(r.empty());
    EXPECT_LE(r.width, 28);
    EXPECT_LE(r.height, 28);
    ExpectChangesInside(before, image, r);
}

TEST(StampDisc, HalfAlphaBlendsOverTheExistingPixel) {
    Image image = White();
    paint::StampDisc(image, {50.5f, 50.5f}, 10.0f, Color{1.0f, 0.0f, 0.0f, 0.5f}, 1.0f);
    // Half of 255 is no whole number; the expected values fit a share of 128 for the brush, which
    // leaves 255 - 128 = 127 of the white.
    EXPECT_EQ(image.GetPixel32(50, 50), (Color32{255, 127, 127, 255}));

    // Over a clear pixel the coverage becomes the alpha.
    Image clear(64, 64, Color32{0, 0, 0, 0});
    paint::StampDisc(clear, {32.0f, 32.0f}, 10.0f, Color{0.0f, 0.0f, 1.0f, 0.5f}, 1.0f);
    EXPECT_EQ(clear.GetPixel32(32, 32).a, 128);
}

TEST(StampDisc, EdgesClipAndBadInputPaintsNothing) {
    struct Case {
        const char* name;
        Vector2 center;
        float diameter;
        float alpha;
        bool paints;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The far brush reaches only to x = -100 + 14 = -86. The tiny one lies about 0.36 from the
    // centre of its pixel, far more than its radius, and still has to leave a mark. The huge one
    // must be cut down to the image.
    const Case cases[] = {
        {"bottom-left corner", {0.0f, 0.0f}, 28.0f, 1.0f, true},
        {"top-right corner", {512.0f, 512.0f}, 28.0f, 1.0f, true},
        {"far outside", {-100.0f, 300.0f}, 28.0f, 1.0f, false},
        {"huge brush", {256.0f, 256.0f}, 1e9f, 1.0f, true},
        {"tiny brush", {10.2f, 10.7f}, 0.01f, 1.0f, true},
        {"zero diameter", {256.0f, 256.0f}, 0.0f, 1.0f, false},
        {"negative diameter", {256.0f, 256.0f}, -5.0f, 1.0f, false},
        {"NaN centre", {nan, 3.0f}, 28.0f, 1.0f, false},
        {"infinite diameter", {256.0f, 256.0f}, inf, 1.0f, false},
        {"transparent colour", {256.0f, 256.0f}, 28.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = White();
        const Image before = image;
        paint::PixelRect r = paint::StampDisc(image, c.center, c.diameter, Color{0, 0, 0, c.alpha}, 0.75f);
        // Rect and pixels have to agree: an empty rect goes with an unchanged image, a filled one
        // with a changed image.
        EXPECT_EQ(!r.empty(), c.paints);
        EXPECT_EQ(image != before, c.paints);
        if (!r.empty()) {
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, 512);
            EXPECT_LE(r.y + r.height, 512);
            ExpectChangesInside(before, image, r);
        }
    }
}

}  // namespace
