/*
 * Shrinks a sprite's part of its texture by a whole factor into a new texture, and wraps that in a
 * sprite with the same pivot and name and about the same world size. MakeThumbnail and
 * MakeSilhouette both go through Shrunk and differ in the reducer and name suffix they pass. The
 * reducer turns one square block of source pixels into one output pixel. The result is null when
 * the picture has no texture, its rect is empty or the size limit is below one.
 */
#include "game/level_select/Thumbnail.h"

#include <algorithm>
#include <cmath>

#include "engine/image/Image.h"
#include "engine/image/Texture2D.h"

namespace {

// A block of source pixels reduced to one: what MakeThumbnail and MakeSilhouette share.
using Reduce = engine::Color32 (*)(const engine::Image& source, int x0, int y0, int factor);

engine::Color32 AverageColour(const engine::Image& source, int x0, int y0, int factor) {
    double r = 0, g = 0, b = 0, a = 0;
    for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
            const engine::Color32 c = source.GetPixel32(x0 + dx, y0 + dy);
            // Each colour counts by its alpha, so clear pixels add none of their hidden colour.
            // One opaque pixel with red 200 among three clear ones gives red 200 at alpha 64, not
            // red 50.
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            a += c.a;
        }
    // A wholly clear block has no alpha to divide by.
    if (a <= 0) return {0, 0, 0, 0};
    auto channel = [a](double v) { return static_cast<std::uint8_t>(std::lround(v / a)); };
    return {channel(r), channel(g), channel(b), static_cast<std::uint8_t>(std::lround(a / (factor * factor)))};
}

// Outline pixels (dark, as the level pictures draw them: every channel below 0.3) count whole,
// filled ones a third.
engine::Color32 OutlineWeight(const engine::Image& source, int x0, int y0, int factor) {
    double weight = 0;
    for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
            const engine::Color32 c = source.GetPixel32(x0 + dx, y0 + dy);
            if (c.a < 128) continue;
            weight += (c.r < 77 && c.g < 77 && c.b < 77) ? 1.0 : 0.33;
        }
    // The gain makes up for thin outlines: 10 outline pixels in a block of 16 already give full
    // opacity, while a block of fill alone gives 0.33 * 1.6 = 0.528, alpha 135.
    const double a = std::min(1.0, weight / (factor * factor) * 1.6);
    return {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))};
}

std::shared_ptr<engine::Sprite> Shrunk(const engine::Sprite& picture, int maxSize, Reduce reduce, const char* suffix) {
    const auto& texture = picture.texture();
    if (!texture || maxSize < 1) return nullptr;
    const engine::Rect r = picture.rect();
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    if (w < 1 || h < 1) return nullptr;
    // Rounded up so that the longer side fits: 300 pixels at a limit of 128 give factor 3 and 100
    // pixels, where factor 2 would leave 150.
    const int factor = std::max(1, static_cast<int>(std::ceil(static_cast<float>(std::max(w, h)) / maxSize)));
    const int tw = std::max(1, w / factor), th = std::max(1, h / factor);
    const engine::Image& source = texture->image();
    engine::Image small(tw, th, engine::Color32{0, 0, 0, 0});
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) small.SetPixel32(tx, ty, reduce(source, x0 + tx * factor, y0 + ty * factor, factor));
    auto thumb = std::make_shared<engine::Texture2D>(std::move(small), picture.name() + suffix);
    thumb->Apply();
    // Pixels per unit drop with the pixel count: 300 pixels at 100 per unit and 100 pixels at 33.3
    // per unit both span 3 units.
    return engine::Sprite::Create(thumb, engine::Rect{0, 0, static_cast<float>(tw), static_cast<float>(th)},
                                  picture.pivot(), picture.pixelsPerUnit() / static_cast<float>(factor), picture.name());
}

}  // namespace

std::shared_ptr<engine::Sprite> MakeThumbnail(const engine::Sprite& picture, int maxSize) {
    return Shrunk(picture, maxSize, AverageColour, "_thumb");
}

std::shared_ptr<engine::Sprite> MakeSilhouette(const engine::Sprite& picture, int maxSize) {
    return Shrunk(picture, maxSize, OutlineWeight, "_silhouette");
}
