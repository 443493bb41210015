#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollState.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A scroll view: drags move its content inside its viewport horizontally and/or vertically,
/// with elastic edges and a glide after release. The motion itself lives in two ScrollAxis values
/// stepped each LateUpdate; this component syncs them with the rects.
class ScrollRect : public Cloneable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    /// The moving rect, normally a child of the viewport.
    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* rt) { content_ = rt; }
    /// The visible window; the scroll view's own rect when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { viewport_ = rt; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    ScrollSettings& settings() { return settings_; }
    const ScrollSettings& settings() const { return settings_; }

    /// (0, 0) shows the content's bottom-left, (1, 1) its top-right.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 n);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float n);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float n);
    /// Canvas units per second.
    Vector2 velocity() const { return {x_.velocity, y_.velocity}; }
    void SetVelocity(Vector2 v) {
        x_.velocity = v.x;
        y_.velocity = v.y;
    }
    void StopMovement() { SetVelocity({}); }
    bool isDragging() const { return dragging_; }

    UIEvent<Vector2> onValueChanged;  // the normalized position after it moved
    UIEvent<const PointerEventData&> onBeginDrag;
    UIEvent<const PointerEventData&> onDrag;
    UIEvent<const PointerEventData&> onEndDrag;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    // Reads sizes and the content's position from the rects; false without content or viewport.
    bool Sync();
    // Moves the content so its position matches the axes.
    void Apply();
    float PixelsPerUnit() const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    ScrollSettings settings_;
    ScrollAxis x_, y_;
    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 lastNormalized_{-1.0f, -1.0f};
};

}  // namespace engine
