/*
 * Turns an analysed picture into the figures that make up its difficulty score. Measure() finds
 * the shortest recipe for each answer colour and keeps the hardest, then SmallestRegion()
 * flood-fills the patches that hold answer points, and Score() weighs the results into one number.
 */
#include "Difficulty.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "InkFit.h"
#include "game/picture/AnswerAnalysis.h"

namespace {

constexpr int Side = AnswerAnalysis::width;

// Gives `label` to the 4-connected area of pixels equal to the seed pixel.
void FloodRegion(const engine::Image& picture, int seedX, int seedY, int label, std::vector<int>& labels) {
    const engine::Color32 colour = picture.GetPixel32(seedX, seedY);
    std::vector<int> stack{AnswerAnalysis::GetIndex(seedX, seedY)};
    labels[static_cast<std::size_t>(stack.back())] = label;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int x = at % Side, y = at / Side;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[0] >= Side || n[1] < 0 || n[1] >= Side) continue;
            const int i = AnswerAnalysis::GetIndex(n[0], n[1]);
            // A label also marks a pixel as visited. It is set when the pixel is pushed, so no
            // pixel enters the stack twice.
            if (labels[static_cast<std::size_t>(i)] >= 0 || !(picture.GetPixel32(n[0], n[1]) == colour)) continue;
            labels[static_cast<std::size_t>(i)] = label;
            stack.push_back(i);
        }
    }
}

// Fills start from answer points only, so areas without one are never labelled and cannot bring
// the minimum down to 0.
int SmallestRegion(const AnswerAnalysis& analysis) {
    const engine::Image& picture = analysis.AnswerPixels();
    std::vector<int> labels(static_cast<std::size_t>(Side) * Side, -1);
    std::vector<int> pointsPerRegion;
    for (const AnswerPoint& p : analysis.Points()) {
        // A reference on purpose: FloodRegion writes the new label into this same element, so the
        // count below uses it. The fill must not resize the vector, or the reference would dangle.
        int& label = labels[static_cast<std::size_t>(AnswerAnalysis::GetIndex(p.kv))];
        if (label < 0) {
            FloodRegion(picture, p.kv.Key, p.kv.Value, static_cast<int>(pointsPerRegion.size()), labels);
            pointsPerRegion.push_back(0);
        }
        ++pointsPerRegion[static_cast<std::size_t>(label)];
    }
    return pointsPerRegion.empty() ? 0 : *std::min_element(pointsPerRegion.begin(), pointsPerRegion.end());
}

}  // namespace

// For example, 5 colours, 2 of them mixed, 3 parts at most and a smallest patch of 7 points give 5
// + 3 + 2 + 0.4286, rounded to 10.43. The guards keep a picture without colours at 0.
double Difficulty::Score(int colors, int mixedColors, int hardestParts, int smallestRegion) {
    const double raw =
        colors + 1.5 * mixedColors + std::max(hardestParts - 1, 0) + (smallestRegion > 0 ? 3.0 / smallestRegion : 0.0);
    return std::round(raw * 100.0) / 100.0;
}

Difficulty Difficulty::Measure(const AnswerAnalysis& analysis) {
    Difficulty d;
    const auto& colours = analysis.Colors();
    d.colors = static_cast<int>(colours.size());
    int hardestParts = 0;
    float hardestGap = -1.0f;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const InkRecipe recipe = InkRecipe::Shortest(colours[i].color);
        // A colour with no recipe counts as mixed too.
        if (!recipe.found || recipe.Parts() > 1) ++d.mixedColors;
        const int parts = recipe.found ? recipe.Parts() : InkRecipe::MaxParts + 1;
        // Among recipes as long, the one that lands furthest from its colour leaves the least room;
        // among colours with none, the one furthest from every blend.
        const float gap = recipe.found ? recipe.difference : InkFit::Nearest(colours[i].color).difference;
        if (parts > hardestParts || (parts == hardestParts && gap > hardestGap)) {
            hardestParts = parts;
            hardestGap = gap;
            d.hardestColor = static_cast<int>(i);
            d.hardestColorValue = colours[i].color;
            d.hardestRecipe = recipe;
        }
    }
    d.smallestRegion = SmallestRegion(analysis);
    d.score = Score(d.colors, d.mixedColors, hardestParts, d.smallestRegion);
    return d;
}
