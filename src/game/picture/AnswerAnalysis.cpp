#include "game/picture/AnswerAnalysis.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "game/util/ColorExtention.h"

namespace {

constexpr int PixelCount = AnswerAnalysis::width * AnswerAnalysis::height;

// The byte pass must classify exactly as the float rules do on byte ÷ 255. Each rule is a threshold,
// so it flips once over the 256 bytes; the cut-offs are found by running the rules rather than
// picked by hand, and the pass compares bytes with them.
struct ByteClasses {
    int opaqueFrom = 256;  // alpha bytes from here on are opaque
    int darkBelow = 0;     // channel bytes below this are dark
    float value[256];
    ByteClasses() {
        for (int i = 255; i >= 0; --i) {
            const auto b = static_cast<std::uint8_t>(i);
            const engine::Color c = engine::ToColor(engine::Color32{b, b, b, b});
            if (!AnswerAnalysis::IsTransparent(c)) opaqueFrom = i;
            if (!AnswerAnalysis::IsBlack(c)) darkBelow = i;
            value[i] = c.r;
        }
        // The word pass below relies on both cut-offs lying in 1 … 128; the rules put them at 77 and 128.
        if (darkBelow < 1 || darkBelow > 128 || opaqueFrom < 1 || opaqueFrom > 128) std::abort();
    }
    // A pixel's four bytes as one word in memory order: `channel` in r, g and b, `alpha` in a.
    static std::uint32_t PixelWord(int channel, int alpha) {
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(channel), static_cast<std::uint8_t>(channel),
                                       static_cast<std::uint8_t>(channel), static_cast<std::uint8_t>(alpha)};
        std::uint32_t word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
};

const ByteClasses& Classes() {
    static const ByteClasses classes;
    return classes;
}

// Per byte of a pixel word, the top bit set when the byte is at least its cut-off: adding
// (128 − cut) to the low seven bits carries into the top bit exactly then (1 ≤ cut ≤ 128; a top bit
// already set means ≥ 128), and never spills into the next byte.
inline std::uint32_t AtLeastCut(std::uint32_t pixel, std::uint32_t lowBits, std::uint32_t addCut) {
    return ((pixel & lowBits) + addCut) | pixel;
}

// out[i] = wordOf(in[i]) over `bytes` bytes of 32-bit words; a plain loop the compiler vectorises.
template <class WordOf>
void MapWords(const std::uint8_t* in, std::uint8_t* out, std::size_t bytes, WordOf wordOf) {
    for (std::size_t i = 0; i < bytes; i += 4) {
        std::uint32_t word;
        std::memcpy(&word, in + i, sizeof word);
        word = wordOf(word);
        std::memcpy(out + i, &word, sizeof word);
    }
}

// Reuses an image's pixel storage when it already has the answer size: every pixel is written
// afterwards, and a fresh megabyte would be zeroed, filled and page-faulted in for nothing.
void PrepareAnswerImage(engine::Image& image) {
    if (image.width() != AnswerAnalysis::width || image.height() != AnswerAnalysis::height)
        image = engine::Image(AnswerAnalysis::width, AnswerAnalysis::height);
}

void RequireAnswerSize(int w, int h, const char* what) {
    if (w != AnswerAnalysis::width || h != AnswerAnalysis::height)
        throw std::invalid_argument(std::string(what) + " must be 512 x 512, not " + std::to_string(w) + " x " +
                                    std::to_string(h));
}

// Exact colour identity as a hashable key; -0 and +0 are one value, as == says.
struct ColorKey {
    std::uint32_t bits[4];
    explicit ColorKey(engine::Color c) {
        const float channels[4] = {c.r + 0.0f, c.g + 0.0f, c.b + 0.0f, c.a + 0.0f};
        for (int i = 0; i < 4; ++i) bits[i] = std::bit_cast<std::uint32_t>(channels[i]);
    }
    bool operator==(const ColorKey& o) const { return std::memcmp(bits, o.bits, sizeof bits) == 0; }
};
struct ColorKeyHash {
    std::size_t operator()(const ColorKey& k) const {
        std::size_t h = 1469598103934665603ull;
        for (auto b : k.bits) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};

}  // namespace

void AnswerAnalysis::Reset() {
    colors.clear();
    points.clear();
    gridColor.fill(-1);
    paintedRate = 0.0f;
}

void AnswerAnalysis::SetAnswer(const engine::Image& picture) {
    RequireAnswerSize(picture.width(), picture.height(), "The answer picture");
    Reset();
    PrepareAnswerImage(answerPixels);
    PrepareAnswerImage(line);
    PrepareAnswerImage(mask);

    // Branch-free words per pixel, so the compiler runs the loops in vector lanes.
    const ByteClasses& cls = Classes();
    const std::uint32_t addCut = cls.PixelWord(128 - cls.darkBelow, 128 - cls.opaqueFrom);
    const std::uint32_t lowBits = cls.PixelWord(0x7F, 0x7F);
    const std::uint32_t channelTops = cls.PixelWord(0x80, 0);
    const std::uint32_t alphaTop = cls.PixelWord(0, 0x80);
    const std::uint8_t* src = picture.bytes().data();
    std::uint8_t* copyOut = answerPixels.bytes().data();
    std::uint8_t* lineOut = line.bytes().data();
    std::uint8_t* maskOut = mask.bytes().data();
    // Block by block with one output per loop: the four buffers sit at the same offsets modulo the
    // page size, and a single loop storing to three of them stalls on false store-to-load
    // dependencies far more than it saves by reading each pixel once. The copy of a block comes
    // first and is what the block is classified from, since `picture` may be this analysis's own
    // line or mask, rewritten as the pass goes.
    constexpr std::size_t Block = 8192;  // a block of each of the three outputs fits the L1 cache
    static_assert(PixelCount * 4 % Block == 0);
    for (std::size_t begin = 0; begin < static_cast<std::size_t>(PixelCount) * 4; begin += Block) {
        if (src != copyOut) std::memcpy(copyOut + begin, src + begin, Block);
        MapWords(copyOut + begin, lineOut + begin, Block, [=](std::uint32_t pixel) {
            return (AtLeastCut(pixel, lowBits, addCut) & channelTops) == 0 ? pixel : 0u;
        });
        MapWords(copyOut + begin, maskOut + begin, Block,
                 [=](std::uint32_t pixel) { return (AtLeastCut(pixel, lowBits, addCut) & alphaTop) == 0 ? ~0u : 0u; });
    }
    // Sampled from the copy for the same reason.
    CollectAnswerColors([&](int x, int y) {
        const std::uint8_t* p = copyOut + static_cast<std::size_t>(GetIndex(x, y)) * 4;
        return engine::Color{cls.value[p[0]], cls.value[p[1]], cls.value[p[2]], cls.value[p[3]]};
    });
}

void AnswerAnalysis::SetAnswer(std::span<const engine::Color> pixels) {
    if (pixels.size() != static_cast<std::size_t>(PixelCount))
        throw std::invalid_argument("The answer picture must have 262144 pixels, not " + std::to_string(pixels.size()));
    Reset();
    answerPixels = engine::Image(width, height);
    line = engine::Image(width, height);
    mask = engine::Image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Color p = pixels[GetIndex(x, y)];
            answerPixels.SetPixel(x, y, p);
            if (IsTransparent(p)) mask.SetPixel32(x, y, {255, 255, 255, 255});
            if (IsBlack(p)) line.SetPixel(x, y, p);
        }
    CollectAnswerColors([&](int x, int y) { return pixels[GetIndex(x, y)]; });
}

template <class PixelAt>
void AnswerAnalysis::CollectAnswerColors(PixelAt pixelAt) {
    // First pass: every sampled point and its colour, in scan order.
    struct Sample {
        KV kv;
        int colorIndex;
    };
    std::vector<Sample> samples;
    std::vector<engine::Color> distinct;
    std::vector<int> counts;
    std::unordered_map<ColorKey, int, ColorKeyHash> indexOf;
    samples.reserve(static_cast<std::size_t>(gridColumns) * gridRows);
    // Regions run down a column, so a point mostly repeats the colour of the one before it.
    std::optional<ColorKey> lastKey;
    int lastIndex = -1;
    for (int x = 0; x < width; x += dx)
        for (int y = 0; y < height; y += dy) {
            const engine::Color p = pixelAt(x, y);
            if (IsBlack(p) || IsTransparent(p) || IsWhite(p)) continue;
            const ColorKey key(p);
            if (!lastKey || !(*lastKey == key)) {
                auto [it, added] = indexOf.try_emplace(key, static_cast<int>(distinct.size()));
                if (added) {
                    distinct.push_back(p);
                    counts.push_back(0);
                }
                lastKey = key;
                lastIndex = it->second;
            }
            ++counts[lastIndex];
            samples.push_back({KV(x, y), lastIndex});
        }

    // Keep the colours that cover enough points, renumbered in order of first occurrence.
    std::vector<int> kept(distinct.size(), -1);
    for (const Sample& s : samples) {
        if (counts[s.colorIndex] < MinColorPoints) continue;
        int& index = kept[s.colorIndex];
        if (index < 0) {
            index = static_cast<int>(colors.size());
            colors.push_back({distinct[s.colorIndex], ColorExtention::GetColorHash(distinct[s.colorIndex]),
                              counts[s.colorIndex], 0.0f});
        }
        points.push_back({s.kv, index});
        gridColor[(s.kv.Key / dx) * gridRows + s.kv.Value / dy] = static_cast<std::int16_t>(index);
    }
}

void AnswerAnalysis::CalcMatchRate(const engine::Image& canvas) {
    RequireAnswerSize(canvas.width(), canvas.height(), "The canvas");
    for (AnswerColor& c : colors) c.difference = 0.0f;
    const ByteClasses& cls = Classes();
    const std::uint8_t* bytes = canvas.bytes().data();
    int painted = 0;
    for (const AnswerPoint& p : points) {
        const std::uint8_t* px = bytes + static_cast<std::size_t>(GetReverseIndex(p.kv)) * 4;
        const engine::Color c{cls.value[px[0]], cls.value[px[1]], cls.value[px[2]], cls.value[px[3]]};
        AnswerColor& answer = colors[p.colorIndex];
        answer.difference += GetColorDifference(c, answer.color);
        if (!ColorExtention::IsApproximatelyWhite(c) && !ColorExtention::IsApproximatelyClear(c)) ++painted;
    }
    for (AnswerColor& c : colors) c.difference /= static_cast<float>(c.points);
    paintedRate = points.empty() ? 0.0f : static_cast<float>(painted) / static_cast<float>(points.size());
}

float AnswerAnalysis::TotalColorDifference() const {
    float worst = 0.0f;
    for (const AnswerColor& c : colors) worst = std::max(worst, c.difference);
    return worst;
}

float AnswerAnalysis::GetMinDifferent(engine::Color color) const {
    float best = 1.0f;
    for (const AnswerColor& c : colors) best = std::min(best, GetColorDifference(color, c.color));
    return best;
}

engine::Color AnswerAnalysis::GetAdjustedColor(engine::Color color) const {
    const AnswerColor* nearest = nullptr;
    float best = 0.0f;
    for (const AnswerColor& c : colors) {
        const float d = GetColorDifference(color, c.color);
        if (!nearest || d < best) {
            nearest = &c;
            best = d;
        }
    }
    return nearest && best < MatchThreshold ? nearest->color : engine::Color::white();
}

std::optional<engine::Color> AnswerAnalysis::AnswerColorAt(KV kv) const {
    if (kv.Key < 0 || kv.Value < 0 || kv.Key >= width || kv.Value >= height || kv.Key % dx || kv.Value % dy)
        return std::nullopt;
    const int index = gridColor[(kv.Key / dx) * gridRows + kv.Value / dy];
    if (index < 0) return std::nullopt;
    return colors[index].color;
}

float AnswerAnalysis::GetColorDifference(engine::Color src, engine::Color dst) {
    return std::sqrt(ColorExtention::SquaredRgbDistance(src, dst)) / MAX;
}
