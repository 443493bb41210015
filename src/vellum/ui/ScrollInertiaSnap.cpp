/*
 * Turns a drag into a page choice and then glides the content there. OnEndDrag picks the page
 * indexes from position and velocity, stores the matching normalized position in `target_` and
 * raises `snapping_`; LateUpdate then lets StepSnap close the distance frame by frame. InitPages
 * sets the page spacing that these steps share.
 */
#include "vellum/ui/ScrollInertiaSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Vellum::UI {

namespace {
constexpr float VelocityFactor = -0.0007f;
constexpr float SettleDistance = 0.0009f;

int MoveToward(int from, int to, int limit) {
    // A negative limit counts as 0, which keeps the current page.
    if (limit < 0) limit = 0;
    if (to > from) return from + std::min(to - from, limit);
    return from - std::min(from - to, limit);
}
}  // namespace

int ScrollInertiaSnap::PageAfterFling(float normalized, float perPage, float velocity, int pages, int current,
                                      int limit) {
    // With position 0.6, spacing 0.5 and velocity -500 this gives 1.2 + 0.35 = 1.55, which rounds
    // to page 2; from page 0 with a limit of 1 the result is page 1.
    const float p = normalized / perPage + velocity * VelocityFactor;
    const int page = engine::Mathf::Clamp(engine::Mathf::RoundToInt(p), 0, std::max(pages - 1, 0));
    return MoveToward(current, page, limit);
}

void ScrollInertiaSnap::InitPages(int horizontal, int vertical) {
    horizontalPages_ = horizontal;
    verticalPages_ = vertical;
    // The first and last pages sit at 0 and 1, so three pages are 0.5 apart.
    hPerPage_ = 1.0f / static_cast<float>(horizontal - 1);
    vPerPage_ = 1.0f / static_cast<float>(vertical - 1);
    target_ = SnapPosition();
}

engine::Vector2 ScrollInertiaSnap::SnapPosition() {
    const engine::Vector2 now = normalizedPosition();
    // An axis that does not scroll keeps its present position, so the snap leaves it alone.
    return {horizontal() && horizontalPages_ > 0 ? static_cast<float>(hIndex_) * hPerPage_ : now.x,
            vertical() && verticalPages_ > 0 ? static_cast<float>(vIndex_) * vPerPage_ : now.y};
}

void ScrollInertiaSnap::UpdatePageIndexes() {
    const engine::Vector2 now = normalizedPosition();
    hIndex_ = PageAfterFling(now.x, hPerPage_, velocity().x, horizontalPages_, hIndex_, limitX);
    vIndex_ = PageAfterFling(now.y, vPerPage_, 0.0f, verticalPages_, vIndex_, limitY);
}

void ScrollInertiaSnap::OnBeginDrag(engine::PointerEventData& e) {
    snapping_ = false;
    ScrollRect::OnBeginDrag(e);
    OnStartDrag.Invoke();
}

void ScrollInertiaSnap::OnEndDrag(engine::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    // The indexes must be updated first, because SnapPosition reads them.
    UpdatePageIndexes();
    target_ = SnapPosition();
    snapping_ = true;
    OnFinishDrag.Invoke(hIndex_);
}

void ScrollInertiaSnap::SetPagePosition(int h, int v) {
    hIndex_ = h;
    vIndex_ = v;
    SetNormalizedPosition(SnapPosition());
    forcePositionUpdate_ = true;
    StepSnap(0.0f);
}

void ScrollInertiaSnap::StepSnap(float dt) {
    if (snapping_) {
        // The snap drives the content: the scroll view's own glide would fight it.
        StopMovement();
        const engine::Vector2 now = normalizedPosition();
        const engine::Vector2 rest = target_ - now;
        // Proportional steps only approach the target, so the last bit is closed by a jump.
        if (std::hypot(rest.x, rest.y) < SettleDistance) {
            SetNormalizedPosition(target_);
            snapping_ = false;
            const int page = engine::Mathf::Clamp(engine::Mathf::RoundToInt(target_.x / hPerPage_), 0,
                                                  std::max(horizontalPages_ - 1, 0));
            OnFinishSnap.Invoke(page);
        } else {
            // At smooth 10 a 0.016 s frame covers 16% of the rest; the cap of 1 stops a long frame
            // from overshooting.
            SetNormalizedPosition(now + rest * std::min(1.0f, smooth * dt));
        }
    }
    if (forcePositionUpdate_) {
        forcePositionUpdate_ = false;
        target_ = SnapPosition();
    }
}

void ScrollInertiaSnap::LateUpdate() {
    ScrollRect::LateUpdate();
    StepSnap(engine::Time::unscaledDeltaTime());
}

}  // namespace Vellum::UI
