#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"

namespace Vellum::UI {

/// A paging scroll view: a fling moves to the next page in its direction (a faster one further,
/// up to a limit), and the view glides onto the page.
class ScrollInertiaSnap : public engine::Cloneable<ScrollInertiaSnap, engine::ScrollRect> {
public:
    /// Fraction of the remaining distance covered per second.
    float smooth = 10.0f;
    /// Largest page change per fling on each axis.
    int limitX = std::numeric_limits<int>::max();
    int limitY = std::numeric_limits<int>::max();

    engine::UIEvent<> OnStartDrag;
    engine::UIEvent<int> OnFinishDrag;  // the horizontal page
    engine::UIEvent<int> OnFinishSnap;  // the horizontal page

    int hIndex() const { return hIndex_; }
    int vIndex() const { return vIndex_; }
    bool snapping() const { return snapping_; }
    engine::Vector2 targetPosition() const { return target_; }

    /// Page counts per axis (at least 2 for paging on that axis); the target becomes the snap position.
    void InitPages(int horizontal, int vertical);
    /// Jumps to the pages and settles there in this frame.
    void SetPagePosition(int h, int v);
    void TnertiaMoveLimit(int x, int y) {
        limitX = x;
        limitY = y;
    }

    /// The page a fling ends on: normalized / perPage + velocity x (-0.0007), rounded half to even,
    /// clamped to the pages, at most `limit` pages from `current`.
    static int PageAfterFling(float normalized, float perPage, float velocity, int pages, int current, int limit);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void LateUpdate() override;

private:
    engine::Vector2 SnapPosition();
    void UpdatePageIndexes();
    void StepSnap(float dt);

    int horizontalPages_ = 3;
    int verticalPages_ = 3;
    float hPerPage_ = 0.5f;
    float vPerPage_ = 0.5f;
    int hIndex_ = 0;
    int vIndex_ = 0;
    engine::Vector2 target_;
    bool snapping_ = false;
    bool forcePositionUpdate_ = false;
};

}  // namespace Vellum::UI
