#include "game/painting/ScreenPlacement.h"

#include "engine/ui/RectTransform.h"

void PlaceImageAt(engine::UIImage& image, engine::Vector2 screenPoint) {
    auto* rect = image.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::RectTransform* parent = rect->parentRect();
    const engine::Vector2 scale = parent ? parent->frame().scale : engine::Vector2{1.0f, 1.0f};
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const engine::Vector2 delta = screenPoint - rect->frame().origin;
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{delta.x / scale.x, delta.y / scale.y});
}
