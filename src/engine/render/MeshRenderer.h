#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

namespace engine {

/// The flat shapes the renderer knows how to draw, all lying in the object's local x-z plane and
/// facing local +y, centred on the object.
enum class MeshShape {
    /// A rectangle with texture coordinates as QuadCollider's: u along +x, v along +z.
    Quad,
    /// A disc of diameter size.x (an ink blob seen from above); texture mapped as the quad
    /// that encloses it.
    Disc,
};

/// Draws a mesh of its object with a material (data only: the renderer reads it each frame).
class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    MeshRenderer() = default;
    /// A copy (Instantiate) shares the original's material, even a private one, until its own
    /// material() call makes it a private copy.
    MeshRenderer(const MeshRenderer& other);

    MeshShape shape = MeshShape::Quad;
    /// Extent along local x and z, object units.
    Vector2 size{1, 1};
    /// Lower draws first among meshes at the same depth.
    int sortingOrder = 0;

    /// The material as shared with other renderers (may be null).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material: the first call replaces a shared material with a private
    /// copy, so changes through it touch this renderer only.
    Material& material();

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
