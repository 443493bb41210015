#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ColliderRegistry.h"

namespace engine {

Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    if (registry_) registry_->Remove(this);
}

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Collider::OnEnable() {
    if (Engine* engine = Engine::Current()) engine->Subsystem<ColliderRegistry>().Add(this);
}

void Collider::OnDisable() {
    if (registry_) registry_->Remove(this);
}

}  // namespace engine
