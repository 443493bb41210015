#pragma once
#include <vector>

namespace engine {

class Collider;

/// The colliders physics queries see: every active and enabled collider of one engine, kept as
/// a per-engine subsystem (Engine::Subsystem<ColliderRegistry>()) so no collider list is global.
class ColliderRegistry {
public:
    ColliderRegistry() = default;
    /// Detaches the colliders still listed, so their later destruction does not touch this.
    ~ColliderRegistry();
    ColliderRegistry(const ColliderRegistry&) = delete;
    ColliderRegistry& operator=(const ColliderRegistry&) = delete;

    /// Lists the collider (not owned); listing it twice is harmless.
    void Add(Collider* collider);
    /// Unlists it; unknown colliders are ignored.
    void Remove(Collider* collider);
    /// In no particular order.
    const std::vector<Collider*>& colliders() const { return colliders_; }

    /// Whether queries with QueryTriggerInteraction::UseGlobal report triggers (default true).
    bool queriesHitTriggers = true;

private:
    std::vector<Collider*> colliders_;
};

}  // namespace engine
