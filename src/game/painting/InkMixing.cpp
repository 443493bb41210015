/*
 * Works out one mixing step from plain data and returns the result for the caller to apply,
 * changing nothing itself. The halved ink is set even when nothing was touched; the blend, the
 * colour test and the absorbed and sharing lists need touched blobs.
 */
#include "game/painting/InkMixing.h"

#include <algorithm>

#include "game/util/ColorExtention.h"

namespace inkmixing {

Outcome Mix(const Step& step) {
    Outcome out;
    out.heldHeight = std::max(0.5f * step.heldHeight, MinHeight);
    if (step.touched.empty()) return out;

    float sum = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
    // Taller blobs pull the blend harder: red at height 0.3 with blue at 0.1 gives red 0.75 and
    // blue 0.25.
    for (const Blob& blob : step.touched) {
        const float w = blob.height;
        sum += w;
        r += w * blob.color.r;
        g += w * blob.color.g;
        b += w * blob.color.b;
    }
    // Touched blobs with no ink between them leave the brush the first one's colour.
    out.brush = sum > 0.0f ? engine::Color{r / sum, g / sum, b / sum, 1.0f} : step.touched.front().color;

    const engine::Color first = step.touched.front().color;
    out.recolour = std::any_of(step.touched.begin(), step.touched.end(), [&](const Blob& blob) {
        return ColorExtention::SquaredDistance(blob.color, first) >= SameColor2;
    });

    for (std::size_t i = 0; i < step.touched.size(); ++i) {
        const Blob& blob = step.touched[i];
        const float d2 = (blob.center - step.copyAt).sqrMagnitude();
        // The copy lies at distance zero from itself, so it is exempt here and can fall through to
        // the sharers. With no copy given, the comparison holds for every index and no blob is
        // exempt. An absorbed blob never becomes a sharer.
        if (d2 < AbsorbDistance2 && step.copy != i)
            out.absorbed.push_back(i);
        else if (out.recolour && d2 < ShareDistance2 && blob.clone)
            out.sharers.push_back(i);
    }
    return out;
}

}  // namespace inkmixing
