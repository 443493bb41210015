#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/image/Image.h"
#include "engine/image/Texture2D.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit.h"
#include "paint/Brush.h"
#include "paint/Stamp.h"

namespace paint {

/// A paintable surface on a mesh: keeps a live 512 × 512 image that starts as a copy of the
/// mesh's starting picture and is what the mesh draws from then on; brushes stamp into it at
/// texture coordinates.
class PaintCanvas : public engine::Cloneable<PaintCanvas> {
public:
    /// Width and height of the live image, pixels.
    static constexpr int Size = 512;

    PaintCanvas() = default;
    /// A copy paints on an image of its own, starting from the same starting picture.
    PaintCanvas(const PaintCanvas& other);

    /// Takes the MeshRenderer's main texture as the starting picture (plain white when there is
    /// none) and puts the live image in its place, on a material of this renderer's own.
    void Awake() override;

    /// Stamps the brush at the hit's texture coordinate. False when nothing was painted (the hit
    /// lies off the surface, or the brush is empty).
    bool Paint(const Brush& brush, const engine::RaycastHit& hit);
    /// Stamps the brush at a texture coordinate (0..1 across the surface, (0, 0) = pixel (0, 0)).
    bool PaintAt(const Brush& brush, engine::Vector2 textureCoord);
    /// Back to the starting picture.
    void ResetToStart();

    /// The live image as a texture; its revision moves with every stamp. Shared with the renderer.
    const std::shared_ptr<engine::Texture2D>& liveTexture() const { return live_; }
    const engine::Image& image() const { return live_->image(); }
    /// The pixels the last successful stamp touched.
    PixelRect lastStampRect() const { return lastStamp_; }

private:
    void EnsureLive();

    std::shared_ptr<const engine::Image> start_;
    std::shared_ptr<engine::Texture2D> live_;
    PixelRect lastStamp_;
};

}  // namespace paint
