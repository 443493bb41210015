/*
 * Rasterises a soft-edged disc straight into the image's RGBA bytes. StampDisc limits the inputs,
 * clips the disc's bounding box to the image, then walks each row's span and blends pixel by pixel
 * through Over. Along the way it grows the rectangle of written pixels that it returns, and an
 * empty rectangle means that nothing was written.
 */
#include "paint/Stamp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace paint {

namespace {

// Fixed-point "over" blend of one 8-bit channel; a = 255 leaves exactly `src`.
inline std::uint8_t Over(std::uint8_t src, std::uint8_t dst, unsigned a) {
    // Adding 127 before dividing rounds to the nearest value: src 200 over dst 100 at a = 128
    // gives 38427 / 255 = 150.
    return static_cast<std::uint8_t>((src * a + dst * (255u - a) + 127u) / 255u);
}

}  // namespace

PixelRect StampDisc(engine::Image& image, engine::Vector2 center, float diameter, engine::Color color, float hardness) {
    if (image.empty() || !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(diameter) ||
        !(diameter > 0.0f))
        return {};
    // A stamp never needs to be larger than the image; capping keeps the integer bounds sane.
    const float limit = 2.0f * static_cast<float>(std::max(image.width(), image.height()));
    const float radius = std::max(std::min(diameter, limit), 1.0f) * 0.5f;
    // Hardness that is not finite counts as 1, the hardest tip, whereas a bad centre or diameter
    // cancels the stamp.
    hardness = std::isfinite(hardness) ? std::clamp(hardness, 0.0f, 1.0f) : 1.0f;
    // At least one pixel of feather, so a tiny brush still has a clean rim.
    const float inner = std::min(radius * hardness, radius - 1.0f < 0.0f ? 0.0f : radius - 1.0f);
    // This stays above zero because inner is always less than radius, so the coverage division
    // below is defined. A diameter of 28 with hardness 0.75 gives radius 14, inner 10.5 and
    // feather 3.5.
    const float feather = radius - inner;

    const int x0 = std::max(0, static_cast<int>(std::floor(center.x - radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(center.y - radius)));
    // The upper bounds are exclusive, so a disc wholly outside the image gives x0 >= x1 or y0 >=
    // y1 and ends the stamp.
    const int x1 = std::min(image.width(), static_cast<int>(std::ceil(center.x + radius)));
    const int y1 = std::min(image.height(), static_cast<int>(std::ceil(center.y + radius)));
    if (x0 >= x1 || y0 >= y1) return {};

    const engine::Color32 src = engine::ToColor32(color);
    const float alpha = std::clamp(std::isfinite(color.a) ? color.a : 0.0f, 0.0f, 1.0f);
    const float outer2 = radius * radius;
    const float inner2 = inner * inner;
    const unsigned fullA = static_cast<unsigned>(alpha * 255.0f + 0.5f);
    // An alpha that rounds to zero, or one that is not finite, leaves the image as it was.
    if (fullA == 0) return {};

    std::uint8_t* bytes = image.bytes().data();
    const int width = image.width();
    // Starts at the far corner with maxima of -1, so the first pixel written sets all four bounds.
    PixelRect touched{x1, y1, 0, 0};
    int maxX = -1, maxY = -1;
    for (int y = y0; y < y1; ++y) {
        // Distances are measured from pixel centres, hence the half.
        const float dy = (static_cast<float>(y) + 0.5f) - center.y;
        const float dy2 = dy * dy;
        if (dy2 >= outer2) continue;
        std::uint8_t* row = bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4u;
        // Only the span of this row inside the disc.
        const float halfSpan = std::sqrt(outer2 - dy2);
        const int sx0 = std::max(x0, static_cast<int>(std::floor(center.x - halfSpan)));
        const int sx1 = std::min(x1, static_cast<int>(std::ceil(center.x + halfSpan)));
        for (int x = sx0; x < sx1; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) - center.x;
            const float d2 = dx * dx + dy2;
            if (d2 >= outer2) continue;
            unsigned a = fullA;
            if (d2 > inner2) {
                // Falls from 1 at the inner radius to 0 at the rim: with radius 14 and feather
                // 3.5, a distance of 12.25 gives 0.5, which at full alpha makes a = 128.
                const float coverage = (radius - std::sqrt(d2)) / feather;
                a = static_cast<unsigned>(alpha * coverage * 255.0f + 0.5f);
                if (a == 0) continue;
            }
            std::uint8_t* p = row + static_cast<std::size_t>(x) * 4u;
            if (a == 255u) {
                p[0] = src.r;
                p[1] = src.g;
                p[2] = src.b;
                p[3] = src.a;
            } else {
                p[0] = Over(src.r, p[0], a);
                p[1] = Over(src.g, p[1], a);
                p[2] = Over(src.b, p[2], a);
                // Coverage adds to what is there: a + dst·(1 − a), with the stamp's alpha as src.
                p[3] = static_cast<std::uint8_t>(a + (p[3] * (255u - a) + 127u) / 255u);
            }
            touched.x = std::min(touched.x, x);
            touched.y = std::min(touched.y, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    // maxX is the last column written, so columns 10 to 12 give a width of 3.
    touched.width = maxX - touched.x + 1;
    touched.height = maxY - touched.y + 1;
    return touched;
}

}  // namespace paint
