#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/image/ForgedPng.h"
#include "engine/image/Png.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

using testhelp::PngClaimingSize;

Image NoiseImage(int width, int height, unsigned seed) {
    std::mt19937 rng(seed);
    Image image(width, height);
    for (auto& b : image.bytes()) b = static_cast<std::uint8_t>(rng());
    return image;
}

// A PNG written straight through libpng, top row first, so the test does not trust our encoder.
std::vector<std::uint8_t> ReferencePng(int width, int height, std::uint32_t format,
                                       const std::vector<std::uint8_t>& topDown) {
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

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // their shadow memory needs more address space than any limit
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Leaves this process room for extraBytes more of address space than it has now.
void LimitAddressSpaceTo(std::size_t extraBytes) {
    long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + extraBytes;
    const rlimit rl{limit, limit};
    if (pages <= 0 || ::setrlimit(RLIMIT_AS, &rl) != 0) std::_Exit(3);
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

TEST(PngHeader, SizeIsReadWithoutDecoding) {
    std::string error;
    const std::optional<Png::Size> size = Png::ReadSize(PngClaimingSize(100000, 3));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 100000);
    EXPECT_EQ(size->height, 3);
    const std::vector<std::uint8_t> good = PngClaimingSize(1, 1);
    for (const auto& bytes : {std::vector<std::uint8_t>(good.begin(), good.begin() + 32), PngClaimingSize(0, 5),
                              PngClaimingSize(0x80000000u, 1), std::vector<std::uint8_t>(40, 'x')}) {
        EXPECT_FALSE(Png::ReadSize(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
}

// Refused on the header's word: in a child that has only 128 MiB of address space to spare, not
// one of these may be allocated (the smallest would need 64 MiB and a bit; the old limit let
// 8192 x 8192, 256 MiB, through to the allocation), and none may die of it.
TEST(PngDecode, OversizedHeaderIsRefusedBeforeAnyPixelMemory) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        std::uint32_t width, height;
    };
    for (const Case c : {Case{100000, 100000}, Case{8192, 8192}, Case{4097, 4096}, Case{Png::kMaxSide + 1, 1},
                         Case{0x7fffffffu, 0x7fffffffu}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::vector<std::uint8_t> png = PngClaimingSize(c.width, c.height);
        auto refusedCleanly = [&png] {
            LogCapture quiet(LogLevel::Debug);
            std::string error;
            return !Png::Decode(png, &error) && error.find("too large") != std::string::npos;
        };
        if (kSanitized) {
            EXPECT_TRUE(refusedCleanly());
            continue;
        }
        EXPECT_EXIT(
            {
                LimitAddressSpaceTo(std::size_t{128} << 20);
                std::_Exit(refusedCleanly() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(PngDecode, EveryTruncationBeforeTheEndFailsAndEveryFlipIsSurvived) {
    LogCapture quiet(LogLevel::Debug);
    const std::vector<std::uint8_t> good = *Png::Encode(NoiseImage(16, 16, 9));
    // The last 12 bytes are the end marker, which a decoder may do without.
    const std::size_t imageEnd = good.size() - 12;
    for (std::size_t n = 0; n < imageEnd; ++n) {
        std::string error;
        EXPECT_FALSE(Png::Decode(std::span(good.data(), n), &error)) << n << " bytes";
        EXPECT_FALSE(error.empty()) << n << " bytes";
    }
    // Each byte turned over: a damaged ancillary chunk may still decode, but only ever to the
    // header's size; under the sanitizers this also shows no error path leaks or overruns.
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::vector<std::uint8_t> bad = good;
        bad[i] ^= 0xFF;
        if (auto image = Png::Decode(bad)) {
            EXPECT_EQ(image->width() * image->height(), 256) << "byte " << i;
        }
    }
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
        {"header larger than its data", PngClaimingSize(64, 64)},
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
