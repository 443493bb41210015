// The analysis against a plain, slow reading of the answer rules — float pixels, insertion-ordered
// lists searched front to back — on every shipped picture and on synthetic pictures that sit on the
// byte cut-offs of the pixel classes. The fast byte pass must give the same images, colours and
// points, in the same order.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image/Image.h"
#include "engine/image/Png.h"
#include "engine/math/Color.h"
#include "game/picture/AnswerAnalysis.h"
#include "game/util/ColorExtention.h"
#include "game/util/KV.h"

namespace {

using engine::Color;
using engine::Color32;

constexpr int kSize = 512;
constexpr int kStep = 16;

// The answer rules read literally, with nothing shared with the code under test but the pixel class
// predicates and the colour hash.
struct Reference {
    engine::Image line{kSize, kSize};
    engine::Image mask{kSize, kSize};
    std::vector<std::pair<KV, Color>> positions;  // answer points, scan order
    std::vector<std::pair<Color, int>> counts;    // answer colours, order of first occurrence

    explicit Reference(const std::vector<Color>& pixels) {
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y) {
                const Color p = pixels[x + kSize * y];
                mask.SetPixel(x, y, p.a < 0.5f ? Color::white() : Color::clear());
                const bool black = p.r < 0.3f && p.g < 0.3f && p.b < 0.3f;
                if (black) {
                    line.SetPixel(x, y, p);
                    continue;
                }
                line.SetPixel(x, y, Color::clear());
                const bool whiteish = p.r > 0.85f && p.g > 0.85f && p.b > 0.85f;
                if (x % kStep == 0 && y % kStep == 0 && p.a >= 0.5f && !whiteish) positions.emplace_back(KV(x, y), p);
            }
        counts = Count(positions);
        std::vector<std::pair<KV, Color>> kept;
        for (const auto& [kv, color] : positions)
            if (CountOf(counts, color) >= 5) kept.emplace_back(kv, color);
        positions = std::move(kept);
        counts = Count(positions);
    }

    static std::vector<std::pair<Color, int>> Count(const std::vector<std::pair<KV, Color>>& points) {
        std::vector<std::pair<Color, int>> out;
        for (const auto& point : points) {
            bool found = false;
            for (auto& [color, n] : out)
                if (color == point.second) {
                    ++n;
                    found = true;
                    break;
                }
            if (!found) out.emplace_back(point.second, 1);
        }
        return out;
    }
    static int CountOf(const std::vector<std::pair<Color, int>>& counts, Color c) {
        for (const auto& [color, n] : counts)
            if (color == c) return n;
        return 0;
    }
};

void ExpectSameAsReference(const AnswerAnalysis& a, const Reference& ref, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(a.Line() == ref.line) << "line image";
    EXPECT_TRUE(a.Mask() == ref.mask) << "mask image";
    ASSERT_EQ(a.Colors().size(), ref.counts.size());
    for (std::size_t i = 0; i < ref.counts.size(); ++i) {
        EXPECT_EQ(a.Colors()[i].color, ref.counts[i].first) << "colour " << i;
        EXPECT_EQ(a.Colors()[i].points, ref.counts[i].second) << "colour " << i;
        EXPECT_EQ(a.Colors()[i].hash, ColorExtention::GetColorHash(ref.counts[i].first)) << "colour " << i;
    }
    ASSERT_EQ(a.Points().size(), ref.positions.size());
    for (std::size_t i = 0; i < ref.positions.size(); ++i) {
        const AnswerPoint& p = a.Points()[i];
        EXPECT_EQ(p.kv, ref.positions[i].first) << "point " << i;
        EXPECT_EQ(a.Colors()[p.colorIndex].color, ref.positions[i].second) << "point " << i;
    }
    int carrying = 0;
    for (int x = 0; x < kSize; x += kStep)
        for (int y = 0; y < kSize; y += kStep) carrying += a.AnswerColorAt(KV(x, y)).has_value();
    EXPECT_EQ(carrying, static_cast<int>(ref.positions.size())) << "grid lookup";
}

// Both entry points — the 8-bit picture and its float pixels — against the reference; and, when
// given, an analysis that has seen other pictures before, which must inherit nothing from them.
void CheckPicture(const engine::Image& picture, const std::string& what, AnswerAnalysis* reused = nullptr) {
    const std::vector<Color> pixels = picture.GetPixels();
    const Reference ref(pixels);
    AnswerAnalysis bytes;
    bytes.SetAnswer(picture);
    ExpectSameAsReference(bytes, ref, what + " (bytes)");
    EXPECT_TRUE(bytes.AnswerPixels() == picture) << what;
    AnswerAnalysis floats;
    floats.SetAnswer(pixels);
    ExpectSameAsReference(floats, ref, what + " (floats)");
    if (reused) {
        reused->SetAnswer(picture);
        ExpectSameAsReference(*reused, ref, what + " (reused)");
    }
}

std::vector<std::filesystem::path> ShippedPictures() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(PIG_BINARY_DIR "/assets/stages"))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    return files;
}

TEST(AnswerReference, EveryShippedPictureAnalysesAsTheRulesSay) {
    const auto files = ShippedPictures();
    ASSERT_FALSE(files.empty()) << "no pictures under " PIG_BINARY_DIR "/assets/stages";
    AnswerAnalysis reused;  // one analysis through all pictures, as a long run of levels would
    for (const auto& file : files) {
        const auto picture = engine::Png::Load(file.string());
        ASSERT_TRUE(picture) << file;
        if (picture->width() != kSize || picture->height() != kSize) continue;  // refused elsewhere
        CheckPicture(*picture, file.filename().string(), &reused);
    }
}

// Bytes on both sides of every cut-off: 76 | 77 (dark), 127 | 128 (opaque), 216 | 217 (near white).
engine::Image BoundaryNoise(std::uint32_t seed) {
    static constexpr std::uint8_t kValues[] = {0, 76, 77, 127, 128, 216, 217, 255};
    std::mt19937 rng(seed);
    engine::Image img(kSize, kSize);
    // Few enough distinct colours that many cover five grid points and some do not.
    auto pick = [&](int choices) { return kValues[rng() % choices]; };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int spread = (x / 128) + 5;  // 5 … 8 values per channel across the picture
            img.SetPixel32(x, y, Color32{pick(spread), pick(spread), pick(spread), pick(8)});
        }
    return img;
}

// Every byte value in every channel, in changing combinations.
engine::Image EveryByte() {
    engine::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            img.SetPixel32(x, y,
                           Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                   static_cast<std::uint8_t>(x + 3 * y), static_cast<std::uint8_t>(7 * x + y)});
    return img;
}

// Large regions as a level picture has them, with one grid row of each colour's fringe.
engine::Image Regions() {
    engine::Image img(kSize, kSize, Color32{0, 0, 0, 0});
    for (int y = 40; y < 470; ++y)
        for (int x = 40; x < 470; ++x) {
            Color32 c{static_cast<std::uint8_t>(60 + (x / 100) * 40), 128, static_cast<std::uint8_t>(200 - y / 3), 255};
            if ((x + y) % 97 < 3) c = Color32{20, 20, 20, 230};  // outline strokes
            if (y == 96) c.g = 129;                              // a stray one-row variant
            img.SetPixel32(x, y, c);
        }
    return img;
}

TEST(AnswerReference, SyntheticPicturesAnalyseAsTheRulesSay) {
    struct Case {
        std::string what;
        engine::Image picture;
    };
    const std::vector<Case> cases = {
        {"boundary noise 1", BoundaryNoise(1)},
        {"boundary noise 2", BoundaryNoise(2)},
        {"every byte value", EveryByte()},
        {"regions with outlines", Regions()},
        {"fully transparent", engine::Image(kSize, kSize)},
        {"one opaque colour", engine::Image(kSize, kSize, Color32{90, 160, 40, 255})},
        {"all outline", engine::Image(kSize, kSize, Color32{76, 76, 76, 128})},
    };
    AnswerAnalysis reused;
    for (const Case& c : cases) CheckPicture(c.picture, c.what, &reused);
}

// The analysis keeps its images between pictures; being handed one of them back must read the
// picture as it was, not as the pass is rewriting it.
TEST(AnswerReference, AnalysingItsOwnImagesReadsThemAsTheyWere) {
    struct Case {
        const char* what;
        const engine::Image& (AnswerAnalysis::*image)() const;
    };
    const std::vector<Case> cases = {
        {"answer pixels", &AnswerAnalysis::AnswerPixels},
        {"line", &AnswerAnalysis::Line},
        {"mask", &AnswerAnalysis::Mask},
    };
    for (const Case& c : cases) {
        AnswerAnalysis a;
        a.SetAnswer(BoundaryNoise(3));
        const engine::Image before = (a.*c.image)();
        a.SetAnswer((a.*c.image)());
        ExpectSameAsReference(a, Reference(before.GetPixels()), c.what);
        EXPECT_TRUE(a.AnswerPixels() == before) << c.what;
    }
}

}  // namespace
