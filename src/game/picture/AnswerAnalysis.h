#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/image/Image.h"
#include "engine/math/Color.h"
#include "game/util/KV.h"

/// One colour of the answer picture with the grid points it covers and its last score.
struct AnswerColor {
    engine::Color color;
    int hash = 0;             ///< ColorExtention::GetColorHash(color)
    int points = 0;           ///< grid points carrying this colour
    float difference = 0.0f;  ///< average colour difference of those points at the last scoring
};

/// A grid point that carries an answer colour.
struct AnswerPoint {
    KV kv;
    int colorIndex = 0;  ///< into AnswerAnalysis::Colors()
};

/// The engine-free core of the colour checker: analyses a 512 × 512 answer picture into outline and
/// mask images and grid-sampled answer colours, and scores canvas snapshots against it. Pixel
/// arrays are row after row, index x + 512 · y. The level tool uses it directly.
class AnswerAnalysis {
public:
    static constexpr int width = 512;
    static constexpr int height = 512;
    static constexpr int dx = 16;
    static constexpr int dy = 16;
    static constexpr float MatchThreshold = 0.15f;
    static constexpr float NearlyThreshold = 0.3f;
    static constexpr float MAX = 1.7320508f;
    /// A colour on fewer grid points than this is an anti-aliasing fringe or a stray pixel.
    static constexpr int MinColorPoints = 5;

    /// Analyses an 8-bit picture; replaces any earlier answer. Throws std::invalid_argument unless
    /// the picture is 512 × 512.
    void SetAnswer(const engine::Image& picture);
    /// The same analysis of float pixels (262,144 of them, else std::invalid_argument).
    void SetAnswer(std::span<const engine::Color> pixels);

    /// Scores a 512 × 512 canvas snapshot (else std::invalid_argument). The canvas is stored turned
    /// by half a turn, so answer point (x, y) is compared with canvas pixel (511 − x, 511 − y).
    void CalcMatchRate(const engine::Image& canvas);

    /// Fraction of answer points that carry paint at the last scoring; 0 before any or without
    /// answer colours.
    float PaintedRate() const { return paintedRate; }
    /// The worst average difference of any answer colour (0 perfect … 1); 0 without answer colours.
    float TotalColorDifference() const;

    /// Smallest difference between `color` and any answer colour, never above 1.
    float GetMinDifferent(engine::Color color) const;
    bool IsMatchColor(engine::Color color) const { return GetMinDifferent(color) < MatchThreshold; }
    bool IsNearlyColor(engine::Color color) const { return GetMinDifferent(color) < NearlyThreshold; }
    /// The nearest answer colour (first in map order on ties) when closer than MatchThreshold, else
    /// white.
    engine::Color GetAdjustedColor(engine::Color color) const;

    /// Outline pixels (own colour and alpha), clear elsewhere.
    const engine::Image& Line() const { return line; }
    /// White where the answer is transparent, clear elsewhere.
    const engine::Image& Mask() const { return mask; }
    /// The answer picture as analysed.
    const engine::Image& AnswerPixels() const { return answerPixels; }
    /// Answer colours in order of first occurrence (columns x = 0, 16, …, each y = 0, 16, …).
    const std::vector<AnswerColor>& Colors() const { return colors; }
    /// Grid points that carry an answer colour, in the same scan order.
    const std::vector<AnswerPoint>& Points() const { return points; }
    /// The answer colour at a grid point, if it carries one.
    std::optional<engine::Color> AnswerColorAt(KV kv) const;

    /// √(Δr² + Δg² + Δb²) / MAX; alpha does not take part.
    static float GetColorDifference(engine::Color src, engine::Color dst);
    static bool IsTransparent(engine::Color c) { return c.a < 0.5f; }
    static bool IsBlack(engine::Color c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f; }
    static bool IsWhite(engine::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
    static int GetIndex(int x, int y) { return x + width * y; }
    static int GetIndex(KV kv) { return kv.Key + width * kv.Value; }
    static KV GetReverseKV(int x, int y) { return KV(width - 1 - x, height - 1 - y); }
    static int GetReverseIndex(KV kv) { return GetIndex(GetReverseKV(kv.Key, kv.Value)); }

private:
    static constexpr int gridColumns = width / dx;
    static constexpr int gridRows = height / dy;

    template <class PixelAt>
    void CollectAnswerColors(PixelAt pixelAt);
    void Reset();

    engine::Image answerPixels;
    engine::Image line;
    engine::Image mask;
    std::vector<AnswerColor> colors;
    std::vector<AnswerPoint> points;
    std::array<std::int16_t, gridColumns * gridRows> gridColor{};  // colour index or -1, x-major
    float paintedRate = 0.0f;
};
