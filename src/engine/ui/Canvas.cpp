/*
 * Works out how large a reference pixel is on the current screen, which frame a canvas lays out
 * in, and in which order canvases draw.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    float lw = std::log2(screen.x / reference.x);
    float lh = std::log2(screen.y / reference.y);
    // Blending in log2 makes doubling and halving cancel out: a width ratio of 2 and a height
    // ratio of 0.5 at match 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(lw + (lh - lw) * std::clamp(match, 0.0f, 1.0f));
}

float Canvas::scaleFactor() const {
    return ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, referenceResolution_,
                    match_);
}

RectFrame Canvas::ScreenFrame(float s) {
    RectFrame f;
    f.scale = {s, s};
    f.local = {0.0f, 0.0f, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
    return f;
}

RectFrame Canvas::rootFrame() const {
    // An overriding nested canvas comes here too: the override changes drawing order, not layout.
    // Without a parent rect it falls back to the screen.
    if (!isRootOrOverride() || (gameObject() && gameObject()->parentObject())) {
        // A nested canvas keeps the layout of its parent rect.
        if (auto* rt = GetComponent<RectTransform>(); rt && rt->parentRect())
            return rt->FrameIn(rt->parentRect()->frame());
    }
    return ScreenFrame(scaleFactor());
}

bool Canvas::isRootOrOverride() const {
    if (overrideSorting_) return true;
    // The search starts at the parent, so the canvas does not find itself.
    GameObject* g = gameObject() ? gameObject()->parentObject() : nullptr;
    return !g || !g->GetComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isRootOrOverride()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

}  // namespace engine
