/*
 * Tests rays and swept spheres against a ball by solving for the first point where a line enters
 * it. A moving sphere touches the ball when its centre comes within the sum of both radii, so the
 * two queries share one solver with a different reach. Centre and radius come from the query's
 * transform cache; the overloads without a cache build a temporary one per call.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// The first t ≥ 0 where the ray enters a ball of radius `reach` around c; outside only.
bool EnterBall(const Ray& ray, Vector3 c, float reach, float maxDistance, float& t) {
    const Vector3 oc = ray.origin - c;
    const float b = Vector3::Dot(oc, ray.direction);
    // Sets up t² + 2bt + cc = 0, which needs a unit direction. From 5 units away, aimed at the
    // centre with reach 2: b = -5, cc = 21, disc = 4, so t = 3.
    const float cc = oc.sqrMagnitude() - reach * reach;
    if (b > 0.0f) return false;  // outside and moving away
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f && t <= maxDistance;
}

}  // namespace

Vector3 SphereCollider::worldCenter() const {
    WorldTransformCache cache;
    return worldCenter(cache);
}

float SphereCollider::worldRadius() const {
    WorldTransformCache cache;
    return worldRadius(cache);
}

Vector3 SphereCollider::worldCenter(WorldTransformCache& cache) const {
    return cache.PointToWorld(transform(), center_);
}

float SphereCollider::worldRadius(WorldTransformCache& cache) const {
    const Vector3 s = cache.LossyScale(transform());
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    return radius_ * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

bool SphereCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit,
                                  WorldTransformCache& cache) const {
    const Vector3 c = worldCenter(cache);
    const float r = worldRadius(cache);
    const Vector3 oc = ray.origin - c;
    const float cc = oc.sqrMagnitude() - r * r;
    if (cc <= 0.0f) return false;  // starts inside
    float t = 0.0f;
    if (!EnterBall(ray, c, r, maxDistance, t)) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    const Vector3 n = hit.point - c;
    hit.normal = r > 0.0f ? n / r : -ray.direction;
    hit.textureCoord = {};
    return true;
}

bool SphereCollider::SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit,
                                     WorldTransformCache& cache) const {
    const Vector3 c = worldCenter(cache);
    const float r = worldRadius(cache);
    const float reach = r + radius;
    hit.textureCoord = {};
    if ((ray.origin - c).sqrMagnitude() <= reach * reach) {
        hit.distance = 0.0f;
        hit.point = Vector3::zero();
        hit.normal = -ray.direction;
        return true;
    }
    float t = 0.0f;
    if (!EnterBall(ray, c, reach, maxDistance, t)) return false;
    // At t the moving centre lies `reach` from c, so the division yields a unit normal, and the
    // contact sits r along it on the ball's surface.
    const Vector3 towards = (ray.GetPoint(t) - c) / reach;
    hit.distance = t;
    hit.normal = towards;
    hit.point = c + towards * r;
    return true;
}

}  // namespace engine
