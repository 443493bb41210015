/*
 * Ties a collider's enabled state to its place in the engine's registry and gives the shape
 * queries a cache-free form. Enabling lists it; disabling or destruction takes it out.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ColliderRegistry.h"

namespace engine {

// registry_ and registryIndex_ keep their defaults, so a copy never claims the original's slot.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    // Otherwise the registry would keep a dangling pointer.
    if (registry_) registry_->Remove(this);
}

bool Collider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    WorldTransformCache cache;
    return RaycastShape(ray, maxDistance, hit, cache);
}

bool Collider::SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
    WorldTransformCache cache;
    return SphereCastShape(ray, radius, maxDistance, hit, cache);
}

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Collider::OnEnable() {
    // Without a current engine the collider simply stays unlisted.
    if (Engine* engine = Engine::Current()) engine->Subsystem<ColliderRegistry>().Add(this);
}

void Collider::OnDisable() {
    if (registry_) registry_->Remove(this);
}

}  // namespace engine
