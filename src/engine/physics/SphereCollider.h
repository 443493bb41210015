#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

/// A ball around a local centre. Its world radius is radius × the largest absolute component of
/// the object's lossy scale, so a squashed object still has a round collider.
class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    /// Local space (object units).
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    /// Object units (≥ 0).
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius < 0.0f ? 0.0f : radius; }

    /// World-space centre and radius as queries see them now.
    Vector3 worldCenter() const;
    float worldRadius() const;
    Vector3 worldCenter(WorldTransformCache& cache) const;
    float worldRadius(WorldTransformCache& cache) const;

    using Collider::RaycastShape;
    using Collider::SphereCastShape;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit, WorldTransformCache& cache) const override;
    bool SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit,
                         WorldTransformCache& cache) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
