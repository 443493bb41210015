/*
 * Scrolls a content rect inside a viewport, with one axis state each for x and y. Sync measures
 * both rects into the axes, a drag, a step or a set position changes the axes, and Apply moves the
 * content to match. Sync has to come first, since the content may have been moved or resized since
 * the last call.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::PixelsPerUnit() const {
    RectTransform* v = viewport();
    float s = v ? v->frame().scale.x : 1.0f;
    // Callers divide by this, so a zero scale is replaced by 1.
    return s != 0.0f ? s : 1.0f;
}

bool ScrollRect::Sync() {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    float ppu = PixelsPerUnit();
    Rect cr = c->ScreenRect(), vr = v->ScreenRect();
    x_.contentSize = cr.width / ppu;
    y_.contentSize = cr.height / ppu;
    x_.viewSize = vr.width / ppu;
    y_.viewSize = vr.height / ppu;
    x_.contentPivot = c->pivot().x;
    y_.contentPivot = c->pivot().y;
    // Offset of the content's lower left corner from the viewport's, in canvas units.
    x_.position = (cr.x - vr.x) / ppu;
    y_.position = (cr.y - vr.y) / ppu;
    return true;
}

// Moves the content by the gap between wanted and measured offset: wanted -30, measured -10, so
// the anchored position changes by -20. An axis that is switched off is not moved.
void ScrollRect::Apply() {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    float ppu = PixelsPerUnit();
    Rect cr = c->ScreenRect(), vr = v->ScreenRect();
    Vector2 now{(cr.x - vr.x) / ppu, (cr.y - vr.y) / ppu};
    Vector2 move{horizontal_ ? x_.position - now.x : 0.0f, vertical_ ? y_.position - now.y : 0.0f};
    if (move != Vector2{}) c->SetAnchoredPosition(c->anchoredPosition() + move);
    Vector2 n{x_.normalized(), y_.normalized()};
    if (n != lastNormalized_) {
        // Stored before the listeners run, so one that sets the same position again does not
        // trigger another round.
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

Vector2 ScrollRect::normalizedPosition() {
    Sync();
    return {x_.normalized(), y_.normalized()};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    if (!Sync()) return;
    x_.SetNormalized(n.x);
    y_.SetNormalized(n.y);
    Apply();
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) { SetNormalizedPosition({n, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float n) { SetNormalizedPosition({normalizedPosition().x, n}); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!Sync()) return;
    dragging_ = true;
    dragStartPointer_ = e.position;
    x_.BeginDrag();
    y_.BeginDrag();
    onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !Sync()) return;
    // Measured from the start of the drag, not from the last frame: 50 pixels at 2 pixels per unit
    // is 25 units.
    Vector2 delta = (e.position - dragStartPointer_) / PixelsPerUnit();
    if (horizontal_) x_.Drag(delta.x, settings_.movementType);
    if (vertical_) y_.Drag(delta.y, settings_.movementType);
    Apply();
    onDrag.Invoke(e);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // Ignores an end whose begin was refused by Sync or whose drag was dropped by OnDisable.
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Invoke(e);
}

void ScrollRect::LateUpdate() {
    if (!Sync()) return;
    float dt = Time::unscaledDeltaTime();
    if (horizontal_)
        x_.Step(dt, dragging_, settings_);
    else
        x_.velocity = 0.0f;
    if (vertical_)
        y_.Step(dt, dragging_, settings_);
    else
        y_.velocity = 0.0f;
    Apply();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    content_ = map.Remap(content_);
    viewport_ = map.Remap(viewport_);
}

}  // namespace engine
