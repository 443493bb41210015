/*
 * Builds a speckled, partly transparent texture in Awake, then clears round patches of it as paint
 * lands. Wipe edits the image inside texture_, the same texture the sprite was created from, and
 * calls Apply when pixels changed. Wiped grain comes back only through another Awake, and Wipe
 * does nothing before the first.
 */
#include "game/painting/PaperGrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/image/Image.h"
#include "engine/image/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// A fixed hash of a pixel: the grain looks the same on every level and in every run.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y) {
    // Unsigned arithmetic wraps on overflow, which keeps the result well defined and repeatable.
    std::uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

engine::Image MakeGrain() {
    engine::Image image(PaperGrain::Size, PaperGrain::Size, engine::Color32{0, 0, 0, 0});
    for (int y = 0; y < PaperGrain::Size; ++y)
        for (int x = 0; x < PaperGrain::Size; ++x) {
            // h decides both whether a pixel has a fleck and how strong it is: a byte of 255 gives
            // alpha 46, 128 gives 23.
            const std::uint32_t h = Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            // Flecks on one pixel in three, and faint horizontal fibres every few rows.
            int a = (h % 3u == 0u) ? static_cast<int>(h >> 8 & 0xffu) * PaperGrain::MaxAlpha / 255 : 0;
            // x / 9 gives nine neighbouring pixels one hash, so fibres are made of dashes; about
            // one in eight shows.
            if ((Hash(static_cast<std::uint32_t>(x / 9), static_cast<std::uint32_t>(y)) & 7u) == 0u)
                a = std::max(a, PaperGrain::MaxAlpha / 2);
            if (a > 0) image.SetPixel32(x, y, engine::Color32{150, 135, 110, static_cast<std::uint8_t>(a)});
        }
    return image;
}

}  // namespace

void PaperGrain::Awake() {
    texture_ = std::make_shared<engine::Texture2D>(MakeGrain(), "paper");
    texture_->Apply();
    if (auto* renderer = GetComponent<engine::SpriteRenderer>())
        renderer->sprite =
            engine::Sprite::Create(texture_, engine::Rect{0, 0, static_cast<float>(Size), static_cast<float>(Size)},
                                   {0.5f, 0.5f}, 100.0f, "paper");
}

void PaperGrain::Wipe(engine::Vector2 canvasUv, float diameterShare) {
    if (!texture_) return;
    // The canvas lies half a turn about y from the picture: its pixel (x, y) is ours (511 − x, 511 − y).
    const float cx = static_cast<float>(Size) * (1.0f - canvasUv.x);
    const float cy = static_cast<float>(Size) * (1.0f - canvasUv.y);
    const float r = diameterShare * static_cast<float>(Size) * 0.5f;
    // Written as a negation so that a NaN radius is rejected as well.
    if (!(r > 0.0f) || !std::isfinite(cx) || !std::isfinite(cy)) return;
    engine::Image& image = texture_->image();
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - r))), x1 = std::min(Size - 1, static_cast<int>(cx + r));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - r))), y1 = std::min(Size - 1, static_cast<int>(cy + r));
    bool changed = false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            // Skipping clear pixels leaves changed false when a stamp lands on a spot already
            // wiped, which spares the Apply.
            if (dx * dx + dy * dy > r * r || image.GetPixel32(x, y).a == 0) continue;
            image.SetPixel32(x, y, engine::Color32{0, 0, 0, 0});
            changed = true;
        }
    if (changed) texture_->Apply();
}
