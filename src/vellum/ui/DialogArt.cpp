/*
 * Draws cards and discs pixel by pixel from signed distances and wraps the result in a sprite. The
 * distance from a pixel's centre to the shape's edge becomes a coverage of 0.5 minus that
 * distance, clamped to 0..1, which softens the edge over about one pixel. A card blends four such
 * layers, the shadow shape first and the face last. Finished cards stay in a static map and are
 * shared between callers, while a disc is drawn anew on each call.
 */
#include "vellum/ui/DialogArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/image/Texture2D.h"
#include "engine/math/Mathf.h"

namespace Vellum::UI {

namespace {

// Signed distance from a point to a rounded rect centred at the origin (negative inside).
float RoundedRectDistance(float px, float py, float halfW, float halfH, float radius) {
    // For half sizes 50 and 30 with radius 10, the point (50, 0) gives qx = 10 and qy = -20, so 10
    // + 0 - 10 = 0, right on the edge; the centre gives 0 - 20 - 10 = -30.
    const float qx = std::abs(px) - (halfW - radius);
    const float qy = std::abs(py) - (halfH - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Alpha-blends `top` over `under` (straight alpha).
engine::Color Over(engine::Color top, engine::Color under) {
    const float a = top.a + under.a * (1.0f - top.a);
    // Two fully transparent colours would make mix divide by zero.
    if (a <= 0.0f) return {0, 0, 0, 0};
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1.0f - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

engine::Color WithAlpha(engine::Color c, float coverage) {
    c.a *= engine::Mathf::Clamp01(coverage);
    return c;
}

std::shared_ptr<engine::Sprite> ToSprite(engine::Image image) {
    auto texture = std::make_shared<engine::Texture2D>(std::move(image), "DialogArt");
    const float w = static_cast<float>(texture->image().width()), h = static_cast<float>(texture->image().height());
    return engine::Sprite::Create(texture, {0, 0, w, h});
}

}  // namespace

std::shared_ptr<engine::Sprite> DialogArt::Card(int width, int height, const CardStyle& s) {
    using Key = std::tuple<int, int, float, float, float, float, float, float, float>;
    static std::map<Key, std::shared_ptr<engine::Sprite>> made;
    const Key key{width, height, s.radius, s.outlineWidth, s.shadowDrop, s.fill.r, s.fill.g, s.outline.r, s.shadow.r};
    if (auto it = made.find(key); it != made.end()) return it->second;

    engine::Image image(width, height);
    // Face and shadow are both shorter than the image by shadowDrop, so together they fill it: at
    // height 100 and drop 12 each is 88 tall, the shadow in rows 0 to 87 and the face in rows 12
    // to 99.
    const float halfW = static_cast<float>(width) * 0.5f, halfH = (static_cast<float>(height) - s.shadowDrop) * 0.5f;
    // A radius beyond half the shorter side would make the inner box negative; capped, it gives a
    // pill.
    const float radius = std::min({s.radius, halfW, halfH});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f - halfW;
            // Rows run upwards: the face sits at the top, its shadow peeks out below it.
            const float faceY = static_cast<float>(y) + 0.5f - s.shadowDrop - halfH;
            const float shadowY = static_cast<float>(y) + 0.5f - halfH;
            const float face = RoundedRectDistance(px, faceY, halfW, halfH, radius);
            const float shadow = RoundedRectDistance(px, shadowY, halfW, halfH, radius);
            engine::Color c{0, 0, 0, 0};
            c = Over(WithAlpha(s.outline, 0.5f - shadow), c);
            // Adding outlineWidth to the distance shrinks the shape by that much: with a width of
            // 6, a point 6 pixels inside the edge gets coverage 0.5, the middle of the inner edge.
            c = Over(WithAlpha(s.shadow, 0.5f - (shadow + s.outlineWidth)), c);
            c = Over(WithAlpha(s.outline, 0.5f - face), c);
            c = Over(WithAlpha(s.fill, 0.5f - (face + s.outlineWidth)), c);
            image.SetPixel(x, y, c);
        }
    }
    return made[key] = ToSprite(std::move(image));
}

std::shared_ptr<engine::Sprite> DialogArt::Disc(int diameter, engine::Color color) {
    engine::Image image(diameter, diameter);
    const float r = static_cast<float>(diameter) * 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            // At diameter 10, pixel (0, 5) is about 4.53 from the centre, so d is -0.47 and
            // coverage 0.97; corner pixel (0, 0) has d of about 1.36 and stays clear.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) - r;
            image.SetPixel(x, y, WithAlpha(color, 0.5f - d));
        }
    return ToSprite(std::move(image));
}

}  // namespace Vellum::UI
