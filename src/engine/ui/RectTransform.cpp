/*
 * Computes where UI rects lie on screen. frame() climbs to the topmost rect, takes the canvas's
 * root frame there, and applies FrameIn once per level on the way back down. Nothing is cached, so
 * a changed anchor or Transform shows in the next call.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector2 RectFrame::ToLocal(Vector2 s) const {
    return {scale.x != 0.0f ? (s.x - origin.x) / scale.x : 0.0f, scale.y != 0.0f ? (s.y - origin.y) / scale.y : 0.0f};
}

// A negative scale swaps the mapped corners, so min and max are taken again to keep width and
// height from turning negative.
Rect RectFrame::ScreenRect() const {
    Vector2 a = ToScreen(local.min());
    Vector2 b = ToScreen(local.max());
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

void RectTransform::StretchToParent(float inset) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    anchoredPosition_ = {};
    // The inset comes off both sides: 10 gives -20, so a 200 wide parent leaves 180.
    sizeDelta_ = {-2.0f * inset, -2.0f * inset};
}

// In a parent spanning -100 to 100, anchors 0 and 1 with a size delta of -20 give w = 180; a
// centred pivot lands at 0 and local.x is -90. Scale stays out of `local` and goes into f.scale.
RectFrame RectTransform::FrameIn(const RectFrame& parent) const {
    const Rect& p = parent.local;
    float ax0 = p.x + anchorMin_.x * p.width, ax1 = p.x + anchorMax_.x * p.width;
    float ay0 = p.y + anchorMin_.y * p.height, ay1 = p.y + anchorMax_.y * p.height;
    float w = ax1 - ax0 + sizeDelta_.x;
    float h = ay1 - ay0 + sizeDelta_.y;
    Vector3 extra = transform().localPosition();
    Vector2 pivotInParent{ax0 + (ax1 - ax0) * pivot_.x + anchoredPosition_.x + extra.x,
                          ay0 + (ay1 - ay0) * pivot_.y + anchoredPosition_.y + extra.y};
    Vector3 s = transform().localScale();
    RectFrame f;
    f.origin = parent.ToScreen(pivotInParent);
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    f.local = {-w * pivot_.x, -h * pivot_.y, w, h};
    return f;
}

RectTransform* RectTransform::parentRect() const {
    GameObject* g = gameObject() ? gameObject()->parentObject() : nullptr;
    for (; g; g = g->parentObject())
        if (auto* rt = g->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

RectFrame RectTransform::frame() const {
    // A rect with no rect above it is the canvas itself (or a stray rect): it covers the screen.
    RectTransform* parent = parentRect();
    if (!parent) {
        Canvas* c = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
        return c ? c->rootFrame() : Canvas::ScreenFrame(1.0f);
    }
    return FrameIn(parent->frame());
}

}  // namespace engine
