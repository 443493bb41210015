#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;

/// What a physics query touched. The pointers are valid for the current frame only; keep a
/// Ref<GameObject> to hold on to the object longer.
struct RaycastHit {
    /// World-space contact point; zero for a sphere cast that overlapped the collider at its start.
    Vector3 point;
    /// Unit world-space surface normal at the contact.
    Vector3 normal;
    /// World units from the query's origin along its direction; 0 for an overlap at the start.
    float distance = 0.0f;
    /// Texture coordinate (0..1 across the surface) on a QuadCollider; zero on other colliders.
    Vector2 textureCoord;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

/// Whether a query reports trigger colliders: as the engine's setting, never, or always.
enum class QueryTriggerInteraction {
    UseGlobal,
    Ignore,
    Collide
};

}  // namespace engine
