#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/image/Texture2D.h"
#include "engine/math/Vector2.h"

/// A faint paper grain over the canvas wherever no paint has landed yet, so that paint as light as
/// the white canvas still shows where it went: every stamp wipes the grain under it. It only
/// shows; the canvas image the colour checker scores stays as it is. Lies upright over the canvas
/// like the outline (its pixel (x, y) is the picture's), on an object with a SpriteRenderer.
class PaperGrain : public engine::Cloneable<PaperGrain> {
public:
    static constexpr int Size = 512;
    /// Strongest alpha of a grain fleck (0 … 255).
    static constexpr int MaxAlpha = 46;

    /// Makes the grain (a fixed pattern, the same every level) and shows it on the SpriteRenderer.
    void Awake() override;
    /// Wipes the grain under a stamp the canvas took at texture coordinate `canvasUv` (0 … 1 across
    /// the half-turned canvas), `diameterShare` of the canvas wide.
    void Wipe(engine::Vector2 canvasUv, float diameterShare);
    /// The grain image (alpha is the grain; 0 where painted).
    const engine::Image& image() const { return texture_->image(); }

private:
    std::shared_ptr<engine::Texture2D> texture_;
};
