#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

OrientedBox BoxCollider::worldBox() const {
    return OrientedBox::FromLocal(transform().localToWorldMatrix(), center_, size_);
}

bool BoxCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    hit.textureCoord = {};
    return worldBox().Raycast(ray, maxDistance, hit);
}

bool BoxCollider::SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
    hit.textureCoord = {};
    return worldBox().SphereCast(ray, radius, maxDistance, hit);
}

}  // namespace engine
