/*
 * Answers ray and sphere queries by walking the current engine's collider registry and asking the
 * wanted colliders' shapes for a hit. A query normalises its ray, returns empty on unusable input,
 * settles trigger handling once, then filters by trigger and layer before any geometry runs. One
 * transform cache lives as long as the query, so colliders under a common parent can share its
 * matrix. The registry's list is iterated in place, so shape tests must not add or remove
 * colliders.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRegistry.h"

namespace engine {
namespace {

ColliderRegistry* Registry() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Subsystem<ColliderRegistry>() : nullptr;
}

// The ray with a unit direction, or nothing for a zero or non-finite one.
std::optional<Ray> Normalised(const Ray& ray) {
    const float length = ray.direction.magnitude();
    // The negated comparison also refuses a NaN length.
    if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
    Ray unit;
    unit.origin = ray.origin;
    // Unit length makes ray parameters world distances: direction (0, 0, 5) with maxDistance 10
    // reaches 10 units, not 50.
    unit.direction = ray.direction / length;
    return unit;
}

bool Wanted(const Collider& c, int layerMask, bool withTriggers) {
    if (c.isTrigger() && !withTriggers) return false;
    // The unsigned cast shifts in zeros instead of the sign bit. Mask 5 (binary 101) accepts
    // layers 0 and 2 but not 1; the layer must be below the bit width of unsigned, as a larger
    // shift is undefined.
    return (static_cast<unsigned>(layerMask) >> c.layer()) & 1u;
}

bool WithTriggers(QueryTriggerInteraction q, const ColliderRegistry& registry) {
    switch (q) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    return registry.queriesHitTriggers;
}

void Stamp(RaycastHit& hit, Collider* c) {
    hit.collider = c;
    hit.gameObject = c->gameObject();
}

void SortByDistance(std::vector<RaycastHit>& hits) {
    // Stable, so hits at equal distance keep registry order, such as several sphere-cast overlaps
    // at distance 0.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
    ColliderRegistry* registry = Registry();
    std::optional<Ray> unit = Normalised(ray);
    if (!registry || !unit || !(maxDistance >= 0.0f)) return std::nullopt;
    const bool withTriggers = WithTriggers(triggers, *registry);
    std::optional<RaycastHit> best;
    float reach = maxDistance;  // shrinks to the nearest hit so far, pruning farther shapes
    RaycastHit hit;
    WorldTransformCache cache;
    for (Collider* c : registry->colliders()) {
        if (!Wanted(*c, layerMask, withTriggers)) continue;
        // The strict comparison keeps the earlier-listed collider on a tie.
        if (c->RaycastShape(*unit, reach, hit, cache) && (!best || hit.distance < best->distance)) {
            Stamp(hit, c);
            best = hit;
            reach = hit.distance;
        }
    }
    return best;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    ColliderRegistry* registry = Registry();
    std::optional<Ray> unit = Normalised(ray);
    if (!registry || !unit || !(maxDistance >= 0.0f)) return hits;
    const bool withTriggers = WithTriggers(triggers, *registry);
    RaycastHit hit;
    WorldTransformCache cache;
    for (Collider* c : registry->colliders()) {
        // `hit` is scratch space shared by the loop: it is read after a true return, since a
        // failed test may have written some fields, and push_back copies it before reuse.
        if (Wanted(*c, layerMask, withTriggers) && c->RaycastShape(*unit, maxDistance, hit, cache)) {
            Stamp(hit, c);
            hits.push_back(hit);
        }
    }
    SortByDistance(hits);
    return hits;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    ColliderRegistry* registry = Registry();
    std::optional<Ray> unit = Normalised(ray);
    if (!registry || !unit || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) return hits;
    const bool withTriggers = WithTriggers(triggers, *registry);
    RaycastHit hit;
    WorldTransformCache cache;
    for (Collider* c : registry->colliders()) {
        if (Wanted(*c, layerMask, withTriggers) && c->SphereCastShape(*unit, radius, maxDistance, hit, cache)) {
            Stamp(hit, c);
            hits.push_back(hit);
        }
    }
    SortByDistance(hits);
    return hits;
}

bool Physics::queriesHitTriggers() {
    ColliderRegistry* registry = Registry();
    // Without an engine this gives the registry's own default, while the setter has nowhere to
    // store a value and does nothing.
    return registry ? registry->queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (ColliderRegistry* registry = Registry()) registry->queriesHitTriggers = hit;
}

}  // namespace engine
