/*
 * Turns a local box into a centre, unit axes and world half extents, then answers ray and
 * swept-sphere queries against it. Queries project points onto the axes, which reduces the box to
 * three independent intervals. The ray test intersects those intervals directly, while the sphere
 * sweep searches numerically along the ray with the closest-point function. Both need a unit ray
 * direction, because the ray parameter is reported as a world distance.
 */
#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kTiny = 1e-12f;

}  // namespace

OrientedBox OrientedBox::FromLocal(const Matrix4x4& m, Vector3 localCenter, Vector3 localSize) {
    OrientedBox box;
    box.center = m.MultiplyPoint3x4(localCenter);
    const Vector3 unit[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int i = 0; i < 3; ++i) {
        const Vector3 a = m.MultiplyVector(unit[i]);
        const float length = a.magnitude();
        // A collapsed matrix column has no usable direction, so the plain unit axis stands in and
        // a division by zero is avoided.
        box.axis[i] = length > kTiny ? a / length : unit[i];
        // The column length is the scale along this axis: local size 2 under scale 3 gives a half
        // extent of 3. The absolute value keeps it non-negative, so the bounds std::clamp gets in
        // ClosestPoint stay ordered.
        box.halfExtent[i] = std::abs(localSize[i]) * 0.5f * length;
    }
    return box;
}

Vector3 OrientedBox::ToBoxFrame(Vector3 p) const {
    const Vector3 d = p - center;
    return {Vector3::Dot(d, axis[0]), Vector3::Dot(d, axis[1]), Vector3::Dot(d, axis[2])};
}

Vector3 OrientedBox::ClosestPoint(Vector3 p) const {
    const Vector3 local = ToBoxFrame(p);
    Vector3 out = center;
    for (int i = 0; i < 3; ++i) out += axis[i] * std::clamp(local[i], -halfExtent[i], halfExtent[i]);
    return out;
}

bool OrientedBox::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Vector3 o = ToBoxFrame(ray.origin);
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = Vector3::Dot(ray.direction, axis[i]);
        if (std::abs(d) < kTiny) {
            if (std::abs(o[i]) > halfExtent[i]) return false;  // parallel and outside this slab
            continue;
        }
        // With half extent 1, o = 5 and d = -1 this gives t0 = 6 and t1 = 4; the swap makes 4 the
        // entry, through the positive face.
        float t0 = (-halfExtent[i] - o[i]) / d;
        float t1 = (halfExtent[i] - o[i]) / d;
        float sign = -1.0f;  // entering through the negative face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    hit.normal = axis[enterAxis] * enterSign;
    return true;
}

bool OrientedBox::SphereCast(const Ray& ray, float r, float maxDistance, RaycastHit& hit) const {
    // The distance from a convex set along a line is convex in t, so: find its minimum by golden
    // section, then the first t where it drops to r by bisection before that minimum.
    const float r2 = r * r;
    auto gap2 = [&](float t) {
        const Vector3 p = ray.GetPoint(t);
        return (p - ClosestPoint(p)).sqrMagnitude();
    };
    if (gap2(0.0f) <= r2) {
        hit.distance = 0.0f;
        hit.point = Vector3::zero();
        hit.normal = -ray.direction;
        return true;
    }
    // Past this the sphere only moves away from the box.
    const float reach =
        Vector3::Dot(center - ray.origin, ray.direction) + halfExtent[0] + halfExtent[1] + halfExtent[2] + r;
    const float tMax = std::min(maxDistance, reach);
    if (!(tMax > 0.0f)) return false;

    constexpr float kInvPhi = 0.618033988749895f;
    float lo = 0.0f;
    float hi = tMax;
    for (int i = 0; i < 80 && hi - lo > 1e-6f * (1.0f + hi); ++i) {
        const float a = hi - (hi - lo) * kInvPhi;
        const float b = lo + (hi - lo) * kInvPhi;
        if (gap2(a) < gap2(b))
            hi = b;
        else
            lo = a;
    }
    float tClosest = 0.5f * (lo + hi);
    // If the gap still shrinks at the end of the range, the search's midpoint stops just short of
    // tMax, so the end itself is tried too.
    if (gap2(tMax) < gap2(tClosest)) tClosest = tMax;
    if (gap2(tClosest) > r2) return false;

    float outside = 0.0f;  // gap > r here
    float inside = tClosest;
    for (int i = 0; i < 60 && inside - outside > 1e-7f * (1.0f + inside); ++i) {
        const float mid = 0.5f * (outside + inside);
        if (gap2(mid) <= r2)
            inside = mid;
        else
            outside = mid;
    }
    // Bisection keeps `inside` at a gap of at most r, so the position reported is one that
    // touches.
    const Vector3 p = ray.GetPoint(inside);
    const Vector3 contact = ClosestPoint(p);
    const Vector3 n = p - contact;
    const float len = n.magnitude();
    hit.distance = inside;
    hit.point = contact;
    hit.normal = len > kTiny ? n / len : -ray.direction;
    return true;
}

}  // namespace engine
