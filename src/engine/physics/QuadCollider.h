#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OrientedBox.h"

namespace engine {

/// A flat rectangle in its object's local x-z plane, facing local +y (the playfield lies in x-z
/// and is seen from above). Texture coordinates run 0..1 across it: u along local +x, v along
/// local +z, so (0, 0) is the corner at -x, -z. Rays hit it from its front side only; sphere casts
/// touch it from either side.
class QuadCollider : public Cloneable<QuadCollider, Collider> {
public:
    /// Local space (object units).
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    /// Extent along local x and local z, object units.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

    /// The rectangle in world space (zero extent along its normal).
    OrientedBox worldRect() const;
    /// The texture coordinate of a world point projected onto the rectangle's plane.
    Vector2 TextureCoordAt(Vector3 worldPoint) const;

    using Collider::RaycastShape;
    using Collider::SphereCastShape;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit, WorldTransformCache& cache) const override;
    bool SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit,
                         WorldTransformCache& cache) const override;

private:
    Vector3 center_;
    Vector2 size_{1, 1};
};

}  // namespace engine
