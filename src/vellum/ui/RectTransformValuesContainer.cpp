/*
 * Saves the values of a set of rects as named layouts and writes a chosen one back, matching
 * values to rects by position alone.
 */
#include "vellum/ui/RectTransformValuesContainer.h"

#include <algorithm>

namespace Vellum::UI {

int RectTranformValuesContainer::AddCurrentRectTransformValues() {
    RectTransformValuesList layout;
    // Named before the push, so the number equals the returned index: with two layouts stored, the
    // new one is "Element 2".
    layout.name = "Element " + std::to_string(list.size());
    // An empty reference still gets default values, so that later values stay at the index of
    // their rect.
    for (const auto& rect : rects)
        layout.Add(rect.get() ? UIExtensions::GetRectTransformValues(*rect) : RectTransformValues{});
    list.push_back(std::move(layout));
    return static_cast<int>(list.size()) - 1;
}

bool RectTranformValuesContainer::ApplyRectTransform(int layoutIndex) {
    if (layoutIndex < 0 || layoutIndex >= static_cast<int>(list.size())) return false;
    ApplyRectTransform(list[static_cast<std::size_t>(layoutIndex)]);
    return true;
}

bool RectTranformValuesContainer::ApplyRectTransform(const std::string& name) {
    for (const auto& layout : list) {
        if (layout.name != name) continue;
        ApplyRectTransform(layout);
        return true;
    }
    return false;
}

void RectTranformValuesContainer::ApplyRectTransform(const RectTransformValuesList& values) {
    // Rects added after a snapshot have no value in it and are left as they are.
    const std::size_t n = std::min(rects.size(), static_cast<std::size_t>(values.Count()));
    for (std::size_t i = 0; i < n; ++i)
        if (engine::RectTransform* rect = rects[i].get()) UIExtensions::SetRectTransformValues(*rect, values[i]);
}

void RectTranformValuesContainer::RemapReferences(const engine::CloneMap& map) {
    for (auto& rect : rects) rect = map.Remap(rect);
}

}  // namespace Vellum::UI
