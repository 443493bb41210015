/*
 * Converts screen pixels into UI positions and keeps a marker beside the pointer on screen.
 */
#include "game/painting/ScreenPlacement.h"

#include "engine/ui/RectTransform.h"

void PlaceImageAt(engine::UIImage& image, engine::Vector2 screenPoint) {
    auto* rect = image.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::RectTransform* parent = rect->parentRect();
    const engine::Vector2 scale = parent ? parent->frame().scale : engine::Vector2{1.0f, 1.0f};
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const engine::Vector2 delta = screenPoint - rect->frame().origin;
    // The pixel offset is divided by the parent's scale: 30 pixels at scale 2 move the anchor by
    // 15.
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{delta.x / scale.x, delta.y / scale.y});
}

namespace {
float OnScreen(float pointer, float offset, float margin, float size) {
    const float there = pointer + offset;
    // With pointer 1900, offset 80, margin 40 and size 1920, 1980 + 40 passes the edge, so the
    // result is 1820.
    if (there - margin < 0.0f || there + margin > size) return pointer - offset;
    return there;
}
}  // namespace

engine::Vector2 BesidePointer(engine::Vector2 pointer, engine::Vector2 offset, float margin,
                              engine::Vector2 screenSize) {
    return {OnScreen(pointer.x, offset.x, margin, screenSize.x), OnScreen(pointer.y, offset.y, margin, screenSize.y)};
}
