#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OrientedBox.h"

namespace engine {

/// A box around a local centre, turned and scaled with its object.
class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    /// Local space (object units).
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    /// Full edge lengths in object units.
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }

    /// The box in world space as queries see it now.
    OrientedBox worldBox() const;
    OrientedBox worldBox(WorldTransformCache& cache) const;

    using Collider::RaycastShape;
    using Collider::SphereCastShape;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit, WorldTransformCache& cache) const override;
    bool SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit,
                         WorldTransformCache& cache) const override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
