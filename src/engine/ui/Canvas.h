#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A screen-space surface UI is laid out on: covers the screen, sized in reference pixels
/// (1080 x 1920 by default) scaled to the real screen, drawn after the world in sortingOrder;
/// a negative sortingOrder makes it a backdrop drawn under the world.
class Canvas : public Cloneable<Canvas> {
public:
    /// The layout size the UI was designed for (reference pixels).
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    /// 0 scales with the width, 1 with the height, in between blends them logarithmically.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    /// Higher orders draw on top and get the pointer first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// A canvas nested in another draws on its own (by its sortingOrder) only when this is set;
    /// otherwise it is part of its parent canvas.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }

    /// Screen pixels per reference pixel for the current screen size.
    float scaleFactor() const;
    /// The canvas as a frame covering the screen, in reference pixels.
    RectFrame rootFrame() const;
    /// Whether this canvas draws as its own layer (a root canvas or an overriding nested one).
    bool isRootOrOverride() const;

    /// Screen pixels per reference pixel for a screen and reference size.
    static float ScaleFor(Vector2 screen, Vector2 reference, float match);
    /// A frame covering the current screen at the given scale.
    static RectFrame ScreenFrame(float scaleFactor);
    /// Active, enabled canvases that draw as their own layer, in drawing order (sortingOrder,
    /// then scene order).
    static std::vector<Canvas*> InDrawOrder();

private:
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.5f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace engine
