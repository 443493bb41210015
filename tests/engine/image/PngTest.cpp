#include "engine/image/Png.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <png.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

Image NoiseImage(int width, int height, unsigned seed) {
    std::mt19937 rng(seed);
    Image image(width, height);
    for (auto& b : image.bytes()) b = static_cast<std::uint8_t>(rng());
    return image;
}

// A PNG written straight through libpng, top row first, so the test does not trust our encoder.
std::vector<std::uint8_t> ReferencePng(int width, int height, std::uint32_t format, const std::vector<std::uint8_t>& topDown) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, topDown.data(), 0, nullptr));
    std::vector<std::uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, topDown.data(), 0, nullptr));
    out.resize(size);
    return out;
}

TEST(PngRoundTrip, FileKeepsEveryByteIncludingAlpha) {
    testhelp::TempFolder dir;
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {7, 3}, {512, 512}}) {
        const Image original = NoiseImage(w, h, static_cast<unsigned>(w * 31 + h));
        const std::string path = dir.File("round" + std::to_string(w) + ".png");
        std::string error;
        ASSERT_TRUE(Png::Save(path, original, &error)) << error;
        std::optional<Image> loaded = Png::Load(path, &error);
        ASSERT_TRUE(loaded.has_value()) << error;
        EXPECT_EQ(*loaded, original) << w << " x " << h;
    }
}

TEST(PngRowOrder, FileTopRowIsTheImagesTopRow) {
    // 2 × 2, top row red then green, bottom row blue then white.
    const std::vector<std::uint8_t> topDown = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::optional<Image> image = Png::Decode(ReferencePng(2, 2, PNG_FORMAT_RGBA, topDown));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixel32(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(image->GetPixel32(1, 1), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(image->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(image->GetPixel32(1, 0), (Color32{255, 255, 255, 255}));

    // And our encoder writes the same order back.
    auto encoded = Png::Encode(*image);
    ASSERT_TRUE(encoded);
    png_image check;
    std::memset(&check, 0, sizeof check);
    check.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&check, encoded->data(), encoded->size()));
    check.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> raw(PNG_IMAGE_SIZE(check));
    ASSERT_TRUE(png_image_finish_read(&check, nullptr, raw.data(), 0, nullptr));
    EXPECT_EQ(raw, topDown);
}

TEST(PngDecode, OtherColourTypesBecomeRgba) {
    // One gray row of two pixels: black and a mid gray, opaque.
    std::optional<Image> gray = Png::Decode(ReferencePng(2, 1, PNG_FORMAT_GRAY, {0, 128}));
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(gray->GetPixel32(1, 0), (Color32{128, 128, 128, 255}));
    std::optional<Image> rgb = Png::Decode(ReferencePng(1, 1, PNG_FORMAT_RGB, {10, 20, 30}));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->GetPixel32(0, 0), (Color32{10, 20, 30, 255}));
}

TEST(PngDecode, BadDataGivesNothingAndALoggedError) {
    const std::vector<std::uint8_t> good = *Png::Encode(NoiseImage(16, 16, 5));
    std::vector<std::uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0xFF;  // inside the compressed data: its checksum fails
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not a png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"corrupted data", flipped},
    };
    for (const Case& c : cases) {
        LogCapture capture(LogLevel::Debug);
        std::string error;
        EXPECT_FALSE(Png::Decode(c.bytes, &error).has_value()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 1) << c.what;
    }
}

TEST(PngLoad, MissingOrUnwritablePathsExplainThemselves) {
    testhelp::TempFolder dir;
    LogCapture capture(LogLevel::Debug);
    std::string error;
    EXPECT_FALSE(Png::Load(dir.File("absent.png"), &error));
    EXPECT_NE(error.find("absent.png"), std::string::npos) << error;

    ASSERT_TRUE(WriteFileAtomically(dir.File("text.png"), "hello"));
    EXPECT_FALSE(Png::Load(dir.File("text.png"), &error));
    EXPECT_NE(error.find("text.png"), std::string::npos) << error;
    EXPECT_TRUE(capture.Contains("text.png"));

    EXPECT_FALSE(Png::Save(dir.File("text.png/child.png"), NoiseImage(2, 2, 1), &error));
    EXPECT_FALSE(Png::Save(dir.File("empty.png"), Image(), &error));
    EXPECT_EQ(ReadFile(dir.File("text.png")), "hello");
}

}  // namespace
}  // namespace engine
