#pragma once
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

/// Ray and sphere queries against the current engine's active, enabled colliders. Brute force
/// over every collider (no spatial index: fine for thousands, see bench/engine_physics). With no
/// current engine every query finds nothing.
class Physics {
public:
    /// Every layer.
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// The nearest hit along the ray within maxDistance world units, among colliders whose layer
    /// bit is set in layerMask. The ray's direction need not be unit length.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider a sphere of `radius` world units touches while swept maxDistance along the
    /// ray, nearest first; colliders touching it at the start come first with distance 0.
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Infinity,
                                                 int layerMask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Whether UseGlobal queries report triggers, for the current engine (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
