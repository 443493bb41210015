/*
 * Finds the playfield point under the pointer and turns pointer positions into per-frame pan
 * distances.
 */
#include "game/painting/MouseCamera.h"

#include <cmath>

#include "engine/math/Ray.h"

std::optional<engine::Vector3> MouseCamera::OnPlayfield(const engine::Camera& camera, engine::Vector2 screenPoint) {
    const engine::Ray ray = camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
    // Solves origin.y + t * direction.y = 0: from height 10 with direction.y at -0.5, t is 20.
    const float t = -ray.origin.y / ray.direction.y;
    if (t < 0.0f) return std::nullopt;
    return ray.origin + ray.direction * t;
}

std::optional<engine::Vector2> MouseCamera::Drag(bool held, engine::Vector2 pointer) {
    if (!held) {
        dragging_ = false;
        return std::nullopt;
    }
    const bool began = !dragging_;
    dragging_ = true;
    const engine::Vector2 moved = pointer - last_;
    // Stored on the first frame too, so the next one has a start to measure from.
    last_ = pointer;
    if (began) return std::nullopt;
    return moved;
}
