/*
 * Keeps two images per canvas: a constant starting picture and a live texture that stamps change.
 * Awake chooses the starting picture, copies it into the live texture and hands that to the
 * renderer's material. Painting turns a texture coordinate into pixels, lets StampDisc change the
 * live image, then applies just the touched rectangle. Resetting copies the starting picture back
 * and applies the whole texture.
 */
#include "paint/PaintCanvas.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace paint {

namespace {

// The starting picture at the canvas size: a different size is resampled (nearest pixel) so that
// a texture coordinate means the same place whatever the artist supplied.
engine::Image StartImageFrom(const engine::Texture* texture) {
    if (!texture || texture->pixels().empty())
        return engine::Image(PaintCanvas::Size, PaintCanvas::Size, engine::Color32{255, 255, 255, 255});
    const engine::Image& src = texture->pixels();
    if (src.width() == PaintCanvas::Size && src.height() == PaintCanvas::Size) return src;
    engine::Log::Warning("PaintCanvas.Awake: starting image is " + std::to_string(src.width()) + "x" +
                         std::to_string(src.height()) + ", resampled to 512x512.");
    engine::Image out(PaintCanvas::Size, PaintCanvas::Size);
    // Integer division rounds down, so the source index stays below the source size: with a
    // 256-pixel-wide source, x = 511 reads column 255.
    for (int y = 0; y < PaintCanvas::Size; ++y)
        for (int x = 0; x < PaintCanvas::Size; ++x)
            out.SetPixel32(x, y,
                           src.GetPixel32(x * src.width() / PaintCanvas::Size, y * src.height() / PaintCanvas::Size));
    return out;
}

}  // namespace

// Only the starting picture is shared, which works because it is const; live_ stays null until
// Awake or the first paint gives the copy its own.
PaintCanvas::PaintCanvas(const PaintCanvas& other) : Cloneable<PaintCanvas>(other), start_(other.start_) {}

void PaintCanvas::Awake() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    // A copy already has its starting picture. Reading the material again could pick up the
    // original's painted live texture instead.
    if (!start_) {
        const engine::Texture* given =
            renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->mainTexture.get() : nullptr;
        start_ = std::make_shared<const engine::Image>(StartImageFrom(given));
    }
    live_ = std::make_shared<engine::Texture2D>(*start_, "PaintCanvas");
    live_->Apply();
    if (renderer) renderer->material().mainTexture = live_;
}

void PaintCanvas::EnsureLive() {
    // Painting before Awake (a canvas built but not yet in a scene) still has a surface.
    if (!live_) {
        start_ =
            start_ ? start_ : std::make_shared<const engine::Image>(Size, Size, engine::Color32{255, 255, 255, 255});
        live_ = std::make_shared<engine::Texture2D>(*start_, "PaintCanvas");
    }
}

bool PaintCanvas::Paint(const Brush& brush, const engine::RaycastHit& hit) { return PaintAt(brush, hit.textureCoord); }

bool PaintCanvas::PaintAt(const Brush& brush, engine::Vector2 uv) {
    EnsureLive();
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y) || uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f)
        return false;
    engine::Image& image = live_->image();
    // A coordinate of 0.5 on 512 pixels gives 256. A coordinate of exactly 1 lands on the far
    // border, where the part of the disc inside the image is still painted.
    const engine::Vector2 center{uv.x * static_cast<float>(image.width()), uv.y * static_cast<float>(image.height())};
    PixelRect touched =
        StampDisc(image, center, brush.scale * static_cast<float>(image.width()), brush.color, brush.hardness);
    if (touched.empty()) return false;
    lastStamp_ = touched;
    // Only the stamp's pixels changed: the renderer uploads just those.
    live_->Apply(engine::TexelRect{touched.x, touched.y, touched.width, touched.height});
    return true;
}

void PaintCanvas::ResetToStart() {
    EnsureLive();
    live_->image() = *start_;
    live_->Apply();
}

}  // namespace paint
