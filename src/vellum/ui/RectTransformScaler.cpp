/*
 * Scales an object by the smaller of its width and height ratios to a preferred size, and does so
 * again when the rect's size changes.
 */
#include "vellum/ui/RectTransformScaler.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace Vellum::UI {

void RectTransformScaler::SetPreferredSizeWithCurrentSize() {
    if (const auto* rect = GetComponent<engine::RectTransform>()) {
        prefferedSize[0] = static_cast<int>(rect->rect().width);
        prefferedSize[1] = static_cast<int>(rect->rect().height);
    }
}

void RectTransformScaler::Apply() {
    const auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Rect r = rect->rect();
    lastSize = {r.width, r.height};
    const float a = prefferedSize[0] <= 0 ? 1.0f : r.width / static_cast<float>(prefferedSize[0]);
    const float b = prefferedSize[1] <= 0 ? 1.0f : r.height / static_cast<float>(prefferedSize[1]);
    // For a preferred 400 x 200 and a rect of 200 x 200 the ratios are 0.5 and 1, so c is 0.5;
    // ExpandOnly raises that to 1.
    float c = std::min(a, b);
    if (scaleMode == ScaleMode::ShrinkOnly) c = std::min(c, 1.0f);
    if (scaleMode == ScaleMode::ExpandOnly) c = std::max(c, 1.0f);
    transform().SetLocalScale({c, c, 1.0f});
}

void RectTransformScaler::LateUpdate() {
    const auto* rect = GetComponent<engine::RectTransform>();
    // Only a size change is noticed here, so a new scaleMode or prefferedSize needs its own call
    // to Apply.
    if (rect && (rect->rect().width != lastSize.x || rect->rect().height != lastSize.y)) Apply();
}

}  // namespace Vellum::UI
