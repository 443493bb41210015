#include "engine/physics/QuadCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

OrientedBox RectOf(const Matrix4x4& m, Vector3 center, Vector2 size) {
    return OrientedBox::FromLocal(m, center, {size.x, 0.0f, size.y});
}

Vector2 TextureCoordIn(const OrientedBox& rect, Vector3 worldPoint) {
    const Vector3 local = rect.ToBoxFrame(worldPoint);
    const float w = rect.halfExtent[0] * 2.0f;
    const float h = rect.halfExtent[2] * 2.0f;
    // A mirrored object (negative scale) flips which world direction local +x points to; the
    // box axes follow the matrix, so the coordinates stay attached to the surface.
    const float u = w > 0.0f ? local.x / w + 0.5f : 0.5f;
    const float v = h > 0.0f ? local.z / h + 0.5f : 0.5f;
    return {Clamp01(u), Clamp01(v)};
}

}  // namespace

OrientedBox QuadCollider::worldRect() const { return RectOf(transform().localToWorldMatrix(), center_, size_); }

Vector2 QuadCollider::TextureCoordAt(Vector3 worldPoint) const { return TextureCoordIn(worldRect(), worldPoint); }

bool QuadCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit, WorldTransformCache& cache) const {
    const Matrix4x4& m = cache.LocalToWorld(transform());
    const OrientedBox rect = RectOf(m, center_, size_);
    // Front = the side local +y points to: the cross product follows shear and mirroring.
    Vector3 normal = Vector3::Cross(m.MultiplyVector(Vector3::forward()), m.MultiplyVector(Vector3::right()));
    const float length = normal.magnitude();
    if (length <= 0.0f) return false;  // squashed to a line
    normal = normal / length;
    const float facing = Vector3::Dot(ray.direction, normal);
    // From behind, or so close to parallel that the crossing point is rounding noise.
    if (facing > -1e-6f) return false;
    const float t = Vector3::Dot(rect.center - ray.origin, normal) / facing;
    if (t < 0.0f || t > maxDistance) return false;
    const Vector3 p = ray.GetPoint(t);
    const Vector3 local = rect.ToBoxFrame(p);
    // A hair of tolerance so rays through the exact edge (u or v of 0 or 1) still hit.
    const float slack = 1e-5f * (1.0f + rect.halfExtent[0] + rect.halfExtent[2]);
    if (std::abs(local.x) > rect.halfExtent[0] + slack || std::abs(local.z) > rect.halfExtent[2] + slack) return false;
    hit.distance = t;
    hit.point = p;
    hit.normal = normal;
    hit.textureCoord = TextureCoordIn(rect, p);
    return true;
}

bool QuadCollider::SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit,
                                   WorldTransformCache& cache) const {
    const OrientedBox rect = RectOf(cache.LocalToWorld(transform()), center_, size_);
    if (!rect.SphereCast(ray, radius, maxDistance, hit)) return false;
    hit.textureCoord = hit.distance > 0.0f ? TextureCoordIn(rect, hit.point) : Vector2{};
    return true;
}

}  // namespace engine
