#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

/// A box in world space: centre, three unit axes and the half extent along each (world units).
/// Built from a local box and its object's local-to-world matrix; an axis of zero extent makes a
/// flat rectangle. Shear in a parent chain is not represented (axes are taken as orthogonal).
struct OrientedBox {
    Vector3 center;
    Vector3 axis[3];
    float halfExtent[3] = {0, 0, 0};

    /// The local box [localCenter ± localSize / 2] carried into world space by localToWorld.
    static OrientedBox FromLocal(const Matrix4x4& localToWorld, Vector3 localCenter, Vector3 localSize);

    /// The point of the box nearest to p (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const;
    /// p relative to the centre, in the box's axes (world units).
    Vector3 ToBoxFrame(Vector3 p) const;

    /// Ray (unit direction) entry into the solid box within maxDistance; rays that start inside
    /// do not hit. Fills point, normal and distance.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    /// A sphere of radius r swept along the ray; see Collider::SphereCastShape. Fills point,
    /// normal and distance.
    bool SphereCast(const Ray& ray, float r, float maxDistance, RaycastHit& hit) const;
};

}  // namespace engine
