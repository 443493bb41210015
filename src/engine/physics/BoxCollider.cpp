/*
 * Answers ray and sphere queries by building an oriented world box from the local centre, size and
 * current transform, then passing the query to it. The box is rebuilt per call; only the
 * transforms come from the cache.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

OrientedBox BoxCollider::worldBox() const {
    WorldTransformCache cache;
    return worldBox(cache);
}

OrientedBox BoxCollider::worldBox(WorldTransformCache& cache) const {
    return OrientedBox::FromLocal(cache.LocalToWorld(transform()), center_, size_);
}

bool BoxCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit, WorldTransformCache& cache) const {
    // Cleared before the test, so it is reset even on a miss.
    hit.textureCoord = {};
    return worldBox(cache).Raycast(ray, maxDistance, hit);
}

bool BoxCollider::SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit,
                                  WorldTransformCache& cache) const {
    hit.textureCoord = {};
    return worldBox(cache).SphereCast(ray, radius, maxDistance, hit);
}

}  // namespace engine
