/*
 * Picks lattice points from which a stamp of one answer colour stays clear of the others.
 * ColorIndexPerPixel first labels each picture pixel with the answer colour it carries or -1, and
 * Points then tests a disc of that label map around each lattice point on the wanted colour.
 */
#include "game/bot/RegionFill.h"

#include <cmath>

namespace {

// The answer colour a pixel carries: its index, or -1 for outline, fringe and transparent pixels.
std::vector<int> ColorIndexPerPixel(const AnswerAnalysis& analysis) {
    const engine::Image& pixels = analysis.AnswerPixels();
    const auto& colors = analysis.Colors();
    std::vector<int> out(static_cast<std::size_t>(AnswerAnalysis::width * AnswerAnalysis::height), -1);
    for (int y = 0; y < AnswerAnalysis::height; ++y)
        for (int x = 0; x < AnswerAnalysis::width; ++x) {
            const engine::Color c = pixels.GetPixel(x, y);
            if (AnswerAnalysis::IsTransparent(c)) continue;
            // The first colour within the limit wins, so the order of the analysis's colours
            // settles a tie.
            for (std::size_t i = 0; i < colors.size(); ++i)
                // Tighter than a match: a fringe half-way to the outline is nobody's colour.
                if (AnswerAnalysis::GetColorDifference(c, colors[i].color) < 0.05f) {
                    out[static_cast<std::size_t>(x + AnswerAnalysis::width * y)] = static_cast<int>(i);
                    break;
                }
        }
    return out;
}

}  // namespace

std::vector<KV> RegionFill::Points(const AnswerAnalysis& analysis, int colorIndex, int spacing, float reach) {
    std::vector<KV> out;
    // A spacing of zero or less would never end the loops below, and the label map is indexed by
    // the fixed picture size, so a picture of another size gives no points.
    if (spacing <= 0 || analysis.AnswerPixels().width() != AnswerAnalysis::width ||
        analysis.AnswerPixels().height() != AnswerAnalysis::height)
        return out;
    const std::vector<int> owner = ColorIndexPerPixel(analysis);
    // Rounded up so the square scanned holds the whole disc: a reach of 2.5 scans offsets -3 to 3,
    // where (2, 1) counts as 5 <= 6.25 and (2, 2) drops out as 8.
    const int r = static_cast<int>(std::ceil(reach));
    const float reach2 = reach * reach;
    auto ownerAt = [&](int x, int y) { return owner[static_cast<std::size_t>(x + AnswerAnalysis::width * y)]; };
    // Columns first, as the analysis scans its grid.
    for (int x = 0; x < AnswerAnalysis::width; x += spacing)
        for (int y = 0; y < AnswerAnalysis::height; y += spacing) {
            if (ownerAt(x, y) != colorIndex) continue;
            bool clear = true;
            for (int oy = -r; clear && oy <= r; ++oy)
                for (int ox = -r; ox <= r; ++ox) {
                    const int px = x + ox, py = y + oy;
                    // Nothing beyond the picture's edge can block a point, so points near the
                    // border stay usable.
                    if (px < 0 || py < 0 || px >= AnswerAnalysis::width || py >= AnswerAnalysis::height) continue;
                    if (static_cast<float>(ox * ox + oy * oy) > reach2) continue;
                    const int o = ownerAt(px, py);
                    if (o >= 0 && o != colorIndex) {
                        clear = false;
                        break;
                    }
                }
            if (clear) out.emplace_back(x, y);
        }
    return out;
}
