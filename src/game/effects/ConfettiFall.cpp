/*
 * Moves each confetti piece down by its speed times the frame time, wraps it to the top and turns
 * it about z.
 */
#include "game/effects/ConfettiFall.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ConfettiFall::Update() {
    const auto* area = GetComponent<engine::RectTransform>();
    if (!area) return;
    const engine::Rect bounds = area->rect();
    const float dt = engine::Time::deltaTime();
    for (Piece& piece : pieces) {
        if (!piece.rect) continue;
        engine::Vector2 at = piece.rect->anchoredPosition();
        at.y -= piece.speed * dt;
        // Past the bottom edge by its own size: back in above the top edge.
        const float size = piece.rect->sizeDelta().y;
        // Shifting by a fixed span keeps the overshoot: with height 1000, size 20 and bottom -500,
        // a piece at -525 returns at 515.
        if (at.y < bounds.yMin() - size) at.y += bounds.height + 2.0f * size;
        piece.rect->SetAnchoredPosition(at);
        engine::Vector3 angles = piece.rect->transform().localEulerAngles();
        angles.z += piece.spin * dt;
        piece.rect->transform().SetLocalEulerAngles(angles);
    }
}
