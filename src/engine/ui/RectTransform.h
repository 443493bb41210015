#pragma once
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

/// Where a rect lies on screen: its rect in its own units relative to its pivot, and the map
/// from those units to screen pixels (y up), pixel = origin + scale * local.
struct RectFrame {
    Vector2 origin;
    Vector2 scale{1.0f, 1.0f};
    Rect local;

    Vector2 ToScreen(Vector2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
    Vector2 ToLocal(Vector2 screen) const;
    /// The rect in screen pixels.
    Rect ScreenRect() const;
};

/// The UI layout of an object: anchors in its parent's rect, a pivot, an anchored position and a
/// size delta, all in canvas units (the canvas's reference pixels). The Transform's local position
/// adds to the anchored position and its local scale scales around the pivot, so tweens of the
/// Transform move and grow UI objects too. Rotation is not applied.
class RectTransform : public Cloneable<RectTransform> {
public:
    /// Fractions of the parent rect; min = max pins a point, min != max stretches.
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    /// Fraction of this rect that the anchored position places.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    /// Pivot offset from the anchors' reference point (canvas units).
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    /// Size beyond the distance between the anchors (canvas units); the size itself when anchors meet.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    /// Stretches to the parent's rect with the given insets (canvas units).
    void StretchToParent(float inset = 0.0f);

    /// The rect relative to the pivot, in canvas units (the layout size, before any scale).
    Rect rect() const { return frame().local; }
    /// The rect in screen pixels, y up from the bottom edge.
    Rect ScreenRect() const { return frame().ScreenRect(); }
    /// Where this rect sits, computed from the parent chain and the canvas scale.
    RectFrame frame() const;
    /// This rect's frame placed in a parent frame (what frame() does one level at a time).
    RectFrame FrameIn(const RectFrame& parent) const;
    /// The nearest RectTransform above this one, or nullptr.
    RectTransform* parentRect() const;
    /// The canvas this rect is drawn on (nearest Canvas at or above it), or nullptr.
    Canvas* canvas() const;
    /// Whether a screen point (pixels, y up) lies inside the rect.
    bool Contains(Vector2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
