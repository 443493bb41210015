#pragma once
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldTransformCache.h"

namespace engine {

class ColliderRegistry;

/// Base of the shapes physics queries hit. A collider takes part in queries while it is enabled
/// on an active object; its layer is its object's layer (0-31). Triggers are skipped by queries
/// that ignore triggers.
class Collider : public Component {
public:
    Collider() = default;
    /// Copies the settings, not the registration: the copy registers itself when enabled.
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    /// The owning object's layer, 0-31.
    int layer() const;

    /// The first point where the ray (unit direction) enters the shape within maxDistance world
    /// units; fills everything but collider and gameObject. A ray starting inside a solid shape
    /// does not hit it.
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    /// Where a sphere of this radius (world units) moving along the ray first touches the shape
    /// within maxDistance. Touching at the start gives distance 0, point zero and the normal
    /// opposite to the ray.
    bool SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const;

    /// The same two queries with world transforms taken from a cache shared across one query.
    virtual bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit, WorldTransformCache& cache) const = 0;
    virtual bool SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit,
                                 WorldTransformCache& cache) const = 0;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class ColliderRegistry;

    bool isTrigger_ = false;
    ColliderRegistry* registry_ = nullptr;  // set while listed
    std::size_t registryIndex_ = 0;
};

}  // namespace engine
