/*
 * Drives one ring image in two roles, hover marker and charge gauge, with hovering_ telling which
 * is active. During a press, Charge fills the ring and StampAt paints once the fill passes
 * FullCharge, so the fill amount is the only link between them. Between presses, Hover shows the
 * same ring full and faint. Charge and SetRingShown end a hover first, so its full ring is never
 * taken for a charge.
 */
#include "game/painting/CanvasBrush.h"

#include <utility>

#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "game/painting/PhysicsLayers.h"
#include "game/painting/Player.h"
#include "game/painting/ScreenPlacement.h"

namespace {

// Only the Canvas layer is tested, so objects on other layers do not count as a hit.
std::optional<engine::RaycastHit> CanvasUnder(const engine::Camera& camera, engine::Vector3 screenPoint) {
    return engine::Physics::Raycast(camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}), Player::Distance,
                                    physicslayers::Canvas.mask());
}

}  // namespace

void CanvasBrush::SetParts(engine::Ref<paint::Painter> painter, engine::Ref<paint::PaintCanvas> canvas,
                           engine::Ref<engine::UIImage> ring) {
    painter_ = std::move(painter);
    canvas_ = std::move(canvas);
    ring_ = std::move(ring);
}

void CanvasBrush::SetColor(engine::Color color) {
    if (painter_) painter_->brush.color = color;
    if (ring_) ring_->SetColor(hovering_ ? (color * 0.5f).WithAlpha(HoverAlpha) : color * 0.5f);
}

bool CanvasBrush::RingShown() const { return ring_ && ring_->gameObject()->activeSelf(); }

void CanvasBrush::SetRingShown(bool shown) {
    if (!ring_) return;
    // Ends the hover before applying `shown`, since EndHover hides the ring and would undo a
    // request to show it.
    if (hovering_) EndHover();
    ring_->gameObject()->SetActive(shown);
    if (!shown) ring_->SetFillAmount(0.0f);
}

// Callers must have checked ring_, which is used here untested. Also restores the colour without
// the hover alpha, ready for the next charge.
void CanvasBrush::EndHover() {
    hovering_ = false;
    ring_->gameObject()->SetActive(false);
    ring_->SetFillAmount(0.0f);
    if (painter_) ring_->SetColor(painter_->brush.color * 0.5f);
}

void CanvasBrush::Hover(const engine::Camera* camera, engine::Vector2 screenPoint) {
    if (!ring_) return;
    const bool over = camera && CanvasUnder(*camera, {screenPoint.x, screenPoint.y, 0.0f});
    if (!over) {
        if (hovering_) EndHover();
        return;
    }
    if (!hovering_) {
        hovering_ = true;
        ring_->gameObject()->SetActive(true);
        ring_->SetFillAmount(1.0f);
        if (painter_) ring_->SetColor((painter_->brush.color * 0.5f).WithAlpha(HoverAlpha));
    }
    PlaceImageAt(*ring_, screenPoint);
}

void CanvasBrush::Charge(const engine::Camera* camera, engine::Vector3 screenPoint, float seconds) {
    if (!ring_) return;
    // A press starts its charge from empty, even where the hover ring was full.
    if (hovering_) EndHover();
    // The point has to lie over the canvas only for the ring to appear; after that it follows and
    // charges even off the canvas, and StampAt does its own hit test.
    if (!RingShown() && camera && CanvasUnder(*camera, screenPoint)) {
        SetRingShown(true);
        ring_->SetFillAmount(0.0f);
    }
    if (!RingShown()) return;
    PlaceImageAt(*ring_, {screenPoint.x, screenPoint.y});
    // At 60 frames a second each frame adds 0.125, so paint flows from the eighth held frame
    // (1.0), as the seventh reaches only 0.875.
    ring_->SetFillAmount(ring_->fillAmount() + RingFillPerSecond * seconds);
}

void CanvasBrush::StampAt(const engine::Camera* camera, engine::Vector3 screenPoint) {
    if (!painter_ || !canvas_ || !camera) return;
    // The hover test is needed because a hover ring is filled to 1 and would pass the charge test.
    if (hovering_ || !RingShown() || ring_->fillAmount() <= FullCharge) return;
    if (auto hit = CanvasUnder(*camera, screenPoint))
        if (canvas_->Paint(painter_->brush, *hit)) {
            // Reached only when Paint reports success, so a refused stamp is not counted and
            // leaves the grain in place.
            ++stamps_;
            if (grain_) grain_->Wipe(hit->textureCoord, painter_->brush.scale);
        }
}
