/*
 * Shows progress by resizing a bar relative to its parent's rect, and skips the bar or the label
 * when it is not set.
 */
#include "vellum/ui/Gauge.h"

#include "engine/math/Mathf.h"

namespace Vellum::UI {

void Gauge::SetRatio(float value) {
    // Stored before the early returns, so GetRatio reports the clamped value even without a bar.
    ratio = engine::Mathf::Clamp01(value);
    engine::RectTransform* rect = bar.get();
    if (!rect) return;
    engine::RectTransform* parent = rect->parentRect();
    if (!parent) return;
    const engine::Vector2 parentSize{parent->rect().width, parent->rect().height};
    const engine::Vector2 pivot = rect->pivot();
    engine::Vector2 size = rect->sizeDelta();
    // The x axis is tested first, so a corner pivot such as (0, 0) changes the width: ratio 0.25
    // in a 200 wide parent gives 50.
    if (pivot.x == 0.0f || pivot.x == 1.0f) {
        size.x = parentSize.x * ratio;
    } else if (pivot.y == 0.0f || pivot.y == 1.0f) {
        size.y = parentSize.y * ratio;
    } else {
        return;
    }
    rect->SetSizeDelta(size);
}

void Gauge::SetLabel(const std::string& text) {
    if (engine::UIText* shown = label.get()) shown->SetText(text);
}

void Gauge::RemapReferences(const engine::CloneMap& map) {
    bar = map.Remap(bar);
    label = map.Remap(label);
}

}  // namespace Vellum::UI
