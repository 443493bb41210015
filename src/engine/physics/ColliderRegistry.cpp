/*
 * Keeps a flat list of colliders, each of which stores its registry and its index there. Add and
 * Remove must update both sides together, since removal trusts the stored index.
 */
#include "engine/physics/ColliderRegistry.h"

#include "engine/physics/Collider.h"

namespace engine {

ColliderRegistry::~ColliderRegistry() {
    // Colliders may outlive the registry; clearing the pointer stops their later removal calls.
    for (Collider* c : colliders_) c->registry_ = nullptr;
}

void ColliderRegistry::Add(Collider* collider) {
    if (!collider || collider->registry_ == this) return;
    if (collider->registry_) collider->registry_->Remove(collider);
    collider->registry_ = this;
    collider->registryIndex_ = colliders_.size();
    colliders_.push_back(collider);
}

void ColliderRegistry::Remove(Collider* collider) {
    if (!collider || collider->registry_ != this) return;
    // Swap with the last entry: O(1), and queries do not depend on the order.
    const std::size_t i = collider->registryIndex_;
    // Removing index 1 of 4 moves entry 3 into slot 1. If the collider is itself last, the
    // assignments change nothing.
    Collider* last = colliders_.back();
    colliders_[i] = last;
    last->registryIndex_ = i;
    colliders_.pop_back();
    collider->registry_ = nullptr;
}

}  // namespace engine
