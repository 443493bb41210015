/*
 * Stateless helpers that read and write a rect's layout and set up an image's radial fill. Edge
 * getters turn pivot and anchor numbers into named positions. Corner offsets are derived from
 * anchored position, size delta and pivot, so their setters write the first two back together. A
 * snapshot gathers these with the transform's local values, and restoring one depends on the order
 * of its writes.
 */
#include "vellum/ui/UIExtensions.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace Vellum::UI {

namespace {

// The comparison has no tolerance: 0, 0.5 and 1 have exact float forms and match, while 0.49 or a
// computed near miss gives Custom. Edge must have a Custom member.
template <class Edge>
Edge EdgeOf(float v, Edge first, Edge middle, Edge last) {
    if (v == 0.0f) return first;
    if (v == 0.5f) return middle;
    if (v == 1.0f) return last;
    return Edge::Custom;
}

}  // namespace

engine::Vector2 UIExtensions::GetSize(const engine::RectTransform& rect) {
    const engine::Rect r = rect.rect();
    return {r.width, r.height};
}

engine::Vector2 UIExtensions::GetSize(const engine::Graphic& graphic) {
    const engine::RectTransform* rect = graphic.rectTransform();
    // A graphic without a rect transform yields a default vector instead of a null dereference.
    return rect ? GetSize(*rect) : engine::Vector2{};
}

engine::Vector2 UIExtensions::GetDeltaSize(const engine::RectTransform& rect) { return rect.sizeDelta(); }
void UIExtensions::SetDeltaSize(engine::RectTransform& rect, engine::Vector2 size) { rect.SetSizeDelta(size); }
void UIExtensions::SetDeltaWidth(engine::RectTransform& rect, float width) {
    rect.SetSizeDelta({width, rect.sizeDelta().y});
}
void UIExtensions::SetDeltaHeight(engine::RectTransform& rect, float height) {
    rect.SetSizeDelta({rect.sizeDelta().x, height});
}

engine::Rect UIExtensions::GetWorldRect(const engine::RectTransform& rect) { return rect.ScreenRect(); }

HorizontalEdge UIExtensions::GetHorizontalPivot(const engine::RectTransform& rect) {
    return EdgeOf(rect.pivot().x, HorizontalEdge::Left, HorizontalEdge::Center, HorizontalEdge::Right);
}

VerticalEdge UIExtensions::GetVerticalPivot(const engine::RectTransform& rect) {
    return EdgeOf(rect.pivot().y, VerticalEdge::Top, VerticalEdge::Middle, VerticalEdge::Bottom);
}

HorizontalEdge UIExtensions::GetHorizontalAnchor(const engine::RectTransform& rect) {
    const float lo = rect.anchorMin().x, hi = rect.anchorMax().x;
    // Stretch is tested first, since anchors 0 and 1 also differ and would otherwise end as
    // Custom. Past both tests lo equals hi, so one value decides: 0.5 and 0.5 give Center, 0.2 and
    // 0.8 Custom.
    if (lo == 0.0f && hi == 1.0f) return HorizontalEdge::Stretch;
    if (lo != hi) return HorizontalEdge::Custom;
    return EdgeOf(lo, HorizontalEdge::Left, HorizontalEdge::Center, HorizontalEdge::Right);
}

VerticalEdge UIExtensions::GetVerticalAnchor(const engine::RectTransform& rect) {
    const float lo = rect.anchorMin().y, hi = rect.anchorMax().y;
    if (lo == 0.0f && hi == 1.0f) return VerticalEdge::Stretch;
    if (lo != hi) return VerticalEdge::Custom;
    return EdgeOf(lo, VerticalEdge::Top, VerticalEdge::Middle, VerticalEdge::Bottom);
}

// Steps back from the anchored position by the pivot's share of the size. With x 10, width 100 and
// pivot 0.25 this gives 10 - 25 = -15, and GetOffsetMax gives 10 + 75 = 85.
engine::Vector2 UIExtensions::GetOffsetMin(const engine::RectTransform& rect) {
    const engine::Vector2 p = rect.anchoredPosition(), s = rect.sizeDelta(), pivot = rect.pivot();
    return {p.x - s.x * pivot.x, p.y - s.y * pivot.y};
}

engine::Vector2 UIExtensions::GetOffsetMax(const engine::RectTransform& rect) {
    const engine::Vector2 p = rect.anchoredPosition(), s = rect.sizeDelta(), pivot = rect.pivot();
    return {p.x + s.x * (1.0f - pivot.x), p.y + s.y * (1.0f - pivot.y)};
}

// Shrinks the size by the distance the corner moves, then shifts the position so the opposite
// corner stays put. With x 0, width 100 and pivot 0.5, moving the minimum from -50 to -30 gives
// width 80 and x 10, so the maximum is still 10 + 40 = 50.
void UIExtensions::SetOffsetMin(engine::RectTransform& rect, engine::Vector2 offset) {
    const engine::Vector2 delta = offset - GetOffsetMin(rect), pivot = rect.pivot();
    rect.SetSizeDelta(rect.sizeDelta() - delta);
    const engine::Vector2 p = rect.anchoredPosition();
    rect.SetAnchoredPosition({p.x + delta.x * (1.0f - pivot.x), p.y + delta.y * (1.0f - pivot.y)});
}

// Mirror of SetOffsetMin: the size grows with the move, and the position shifts by the pivot's
// share, which holds the minimum corner.
void UIExtensions::SetOffsetMax(engine::RectTransform& rect, engine::Vector2 offset) {
    const engine::Vector2 delta = offset - GetOffsetMax(rect), pivot = rect.pivot();
    rect.SetSizeDelta(rect.sizeDelta() + delta);
    const engine::Vector2 p = rect.anchoredPosition();
    rect.SetAnchoredPosition({p.x + delta.x * pivot.x, p.y + delta.y * pivot.y});
}

RectTransformValues UIExtensions::GetRectTransformValues(const engine::RectTransform& rect) {
    const engine::Transform& t = rect.transform();
    RectTransformValues v;
    v.LocalPosition = t.localPosition();
    // The rect's anchored position has only x and y, so z comes from the local position.
    v.AnchoredPosition = {rect.anchoredPosition().x, rect.anchoredPosition().y, t.localPosition().z};
    v.AnchorMax = rect.anchorMax();
    v.AnchorMin = rect.anchorMin();
    v.OffesetMax = GetOffsetMax(rect);
    v.OffsetMin = GetOffsetMin(rect);
    v.Pivot = rect.pivot();
    v.SizeDelta = rect.sizeDelta();
    v.LocalRotation = t.localRotation();
    v.LocalScale = t.localScale();
    return v;
}

void UIExtensions::SetRectTransformValues(engine::RectTransform& rect, const RectTransformValues& v) {
    engine::Transform& t = rect.transform();
    t.SetLocalPosition(v.LocalPosition);
    rect.SetAnchoredPosition({v.AnchoredPosition.x, v.AnchoredPosition.y});
    rect.SetAnchorMax(v.AnchorMax);
    rect.SetAnchorMin(v.AnchorMin);
    // Both offset setters rewrite size delta and anchored position using the pivot the rect holds
    // at this moment, so moving these lines relative to the pivot or position writes changes the
    // result.
    SetOffsetMax(rect, v.OffesetMax);
    SetOffsetMin(rect, v.OffsetMin);
    rect.SetPivot(v.Pivot);
    rect.SetSizeDelta(v.SizeDelta);
    t.SetLocalRotation(v.LocalRotation);
    t.SetLocalScale(v.LocalScale);
}

namespace {
// Leaves rotation to the callers; both set it, so switching an image between the two cuts keeps no
// earlier turn.
void MakeRadial360Top(engine::UIImage& image, float amount) {
    image.SetType(engine::ImageType::Filled);
    image.SetFillMethod(engine::FillMethod::Radial360);
    image.SetFillOrigin(static_cast<engine::FillOrigin>(UIExtensions::FillOriginRadial360Top));
    image.SetFillClockwise(true);
    image.SetFillAmount(engine::Mathf::Clamp01(amount));
}
}  // namespace

void UIExtensions::CutOffRadial360Top(engine::UIImage& image, float amount) {
    MakeRadial360Top(image, amount);
    image.transform().SetLocalRotation(engine::Quaternion::identity());
}

void UIExtensions::CutOffRadial360Centerized(engine::UIImage& image, float amount) {
    MakeRadial360Top(image, amount);
    // Turns back by half the filled angle. An amount of 0.25 fills 90 degrees and turns the image
    // by 45, leaving 45 on each side of the top. The clamp matches the one on the fill, so both
    // use the same amount.
    image.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 180.0f * engine::Mathf::Clamp01(amount)));
}

}  // namespace Vellum::UI
