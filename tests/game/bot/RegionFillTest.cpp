#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image/Image.h"
#include "game/bot/RegionFill.h"
#include "game/picture/AnswerAnalysis.h"

namespace {

const engine::Color32 kRed{230, 40, 40, 255};
const engine::Color32 kBlue{40, 60, 220, 255};
const engine::Color32 kLine{20, 20, 20, 255};

// A red body and a blue one with a 4 px outline between them, and a 12 px red fin at the left,
// outlined against the body, that no column of the 16 px scoring grid passes through.
engine::Image TwoRegionsAndAFin() {
    engine::Image image(512, 512, engine::Color32{0, 0, 0, 0});
    auto fill = [&](int x0, int x1, int y0, int y1, engine::Color32 c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) image.SetPixel32(x, y, c);
    };
    fill(20, 32, 100, 400, kRed);  // the fin: columns 20 … 31
    fill(32, 36, 60, 460, kLine);
    fill(36, 250, 60, 460, kRed);
    fill(250, 254, 60, 460, kLine);
    fill(254, 470, 60, 460, kBlue);
    return image;
}

TEST(RegionFillTest, StampsCoverTheWholeRegionAndTheFinButNeverReachAnotherColour) {
    const engine::Image picture = TwoRegionsAndAFin();
    AnswerAnalysis analysis;
    analysis.SetAnswer(picture);
    ASSERT_EQ(analysis.Colors().size(), 2u);
    const int red = analysis.Colors()[0].color.r > 0.5f ? 0 : 1;
    constexpr int kSpacing = 8;
    constexpr float kRadius = 14.0f, kReach = 16.0f;
    const std::vector<KV> points = RegionFill::Points(analysis, red, kSpacing, kReach);
    ASSERT_FALSE(points.empty());

    bool finReached = false;
    for (const KV& p : points) {
        EXPECT_EQ(p.Key % kSpacing, 0);
        EXPECT_EQ(picture.GetPixel32(p.Key, p.Value), kRed) << p.Key << "," << p.Value;
        EXPECT_LT(p.Key, 254 - static_cast<int>(kReach)) << "too near blue: " << p.Key << "," << p.Value;
        finReached = finReached || p.Key < 32;
    }
    EXPECT_TRUE(finReached) << "the fin the scoring grid misses";

    // Every red pixel of the body a reach and a lattice step away from blue, and every pixel of
    // the fin, lies under a stamp.
    auto covered = [&](int x, int y) {
        for (const KV& p : points) {
            const float dx = static_cast<float>(p.Key - x), dy = static_cast<float>(p.Value - y);
            if (dx * dx + dy * dy <= kRadius * kRadius) return true;
        }
        return false;
    };
    int uncovered = 0;
    for (int y = 100; y < 400; y += 3)
        for (int x = 20; x < 254 - static_cast<int>(kReach) - kSpacing; x += 3)
            if (picture.GetPixel32(x, y) == kRed && !covered(x, y)) ++uncovered;
    EXPECT_EQ(uncovered, 0);

    // And blue, painted next, gets its own region only.
    for (const KV& p : RegionFill::Points(analysis, 1 - red, kSpacing, kReach)) EXPECT_GE(p.Key, 254 + 16);
}

}  // namespace
