#include "game/painting/CanvasBrush.h"

#include <utility>

#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "game/painting/PhysicsLayers.h"
#include "game/painting/Player.h"

namespace {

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
    if (ring_) ring_->SetColor(color * 0.5f);
}

bool CanvasBrush::RingShown() const { return ring_ && ring_->gameObject()->activeSelf(); }

void CanvasBrush::SetRingShown(bool shown) {
    if (!ring_) return;
    ring_->gameObject()->SetActive(shown);
    if (!shown) ring_->SetFillAmount(0.0f);
}

void CanvasBrush::Charge(const engine::Camera* camera, engine::Vector3 screenPoint, float seconds) {
    if (!ring_) return;
    if (!RingShown() && camera && CanvasUnder(*camera, screenPoint)) {
        SetRingShown(true);
        ring_->SetFillAmount(0.0f);
    }
    if (!RingShown()) return;
    MoveRingTo({screenPoint.x, screenPoint.y});
    ring_->SetFillAmount(ring_->fillAmount() + RingFillPerSecond * seconds);
}

void CanvasBrush::StampAt(const engine::Camera* camera, engine::Vector3 screenPoint) {
    if (!painter_ || !canvas_ || !camera) return;
    if (!RingShown() || ring_->fillAmount() <= FullCharge) return;
    if (auto hit = CanvasUnder(*camera, screenPoint)) canvas_->Paint(painter_->brush, *hit);
}

void CanvasBrush::MoveRingTo(engine::Vector2 screenPoint) {
    auto* rect = ring_->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::RectTransform* parent = rect->parentRect();
    const engine::Vector2 scale = parent ? parent->frame().scale : engine::Vector2{1.0f, 1.0f};
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const engine::Vector2 delta = screenPoint - rect->frame().origin;
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{delta.x / scale.x, delta.y / scale.y});
}
