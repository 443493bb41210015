/*
 * Fits a rect's anchors to the safe area by dividing the safe rectangle by the screen size and
 * clamping the remembered original anchors into the result.
 */
#include "vellum/ui/SafeAreaBounds.h"

#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"

namespace Vellum::UI {

void SafeAreaBounds::ApplySafeArea() {
    engine::RectTransform* rect = _container.get();
    if (!rect) rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Captured once, so a later call clamps from the original layout and anchors can widen again
    // when the safe area grows.
    if (!anchorMin) {
        anchorMin = rect->anchorMin();
        anchorMax = rect->anchorMax();
    }
    const engine::Rect safe = engine::Screen::safeArea();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0.0f || h <= 0.0f) return;
    const float xMin = safe.x / w, xMax = (safe.x + safe.width) / w;
    const float yMin = safe.y / h, yMax = (safe.y + safe.height) / h;
    using engine::Mathf;
    rect->SetAnchorMin({Mathf::Clamp(anchorMin->x, xMin, xMax), Mathf::Clamp(anchorMin->y, yMin, yMax)});
    rect->SetAnchorMax({Mathf::Clamp(anchorMax->x, xMin, xMax), Mathf::Clamp(anchorMax->y, yMin, yMax)});
}

}  // namespace Vellum::UI
