#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image/AnimatedImage.h"
#include "engine/sdl/GifDecoder.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The clips we ship decode whole through SDL_image: every frame, its delay and its picture.
TEST(SdlGifDecoder, DecodesTheShippedClips) {
    engine::SdlGifDecoder::Install();
    for (const char* name : {"clip_tidy_tiles", "clip_kite_hop"}) {
        SCOPED_TRACE(name);
        const auto bytes = ReadFile(std::string(PIG_SOURCE_DIR) + "/assets/cross_promotion/" + name + ".gif");
        ASSERT_FALSE(bytes.empty());
        std::string error;
        auto clip = engine::AnimatedImages::Decode(std::span<const std::uint8_t>(bytes), &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->frames.size(), 24u);
        EXPECT_EQ(clip->width(), 200);
        EXPECT_EQ(clip->height(), 200);
        EXPECT_NEAR(clip->Duration(), 24 * 0.08f, 1e-4f);
        // Moving, opaque pictures.
        std::set<std::vector<std::uint8_t>> distinct;
        for (const auto& frame : clip->frames) {
            distinct.insert(frame.bytes());
            EXPECT_EQ(frame.GetPixel32(100, 100).a, 255);
        }
        EXPECT_GT(distinct.size(), 10u);
    }
    // Right way up: the kite's hills (green) lie in the image's bottom row, its sky (blue) on top.
    const auto bytes = ReadFile(std::string(PIG_SOURCE_DIR) + "/assets/cross_promotion/clip_kite_hop.gif");
    auto kite = engine::AnimatedImages::Decode(std::span<const std::uint8_t>(bytes));
    ASSERT_TRUE(kite);
    const auto bottom = kite->frames[0].GetPixel32(150, 0), top = kite->frames[0].GetPixel32(150, 199);
    EXPECT_GT(bottom.g, bottom.b);
    EXPECT_GT(top.b, top.g);
}

TEST(SdlGifDecoder, ADamagedFileIsAnErrorNotACrash) {
    engine::SdlGifDecoder::Install();
    auto bytes = ReadFile(std::string(PIG_SOURCE_DIR) + "/assets/cross_promotion/clip_kite_hop.gif");
    ASSERT_GT(bytes.size(), 2000u);
    bytes.resize(bytes.size() / 3);  // cut inside the frames
    std::vector<std::uint8_t> garbage(bytes.begin(), bytes.begin() + 13);
    garbage.resize(4000, 0xA5);
    for (const auto& damaged : {bytes, garbage}) {
        std::string error;
        auto clip = engine::AnimatedImages::Decode(std::span<const std::uint8_t>(damaged), &error);
        // SDL_image may keep the frames before a cut; what it gives is still whole frames.
        if (clip) {
            for (const auto& frame : clip->frames) EXPECT_EQ(frame.width(), 200);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
