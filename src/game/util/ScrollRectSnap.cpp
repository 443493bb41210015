/*
 * Snaps a scroll view to evenly spaced pages. Init computes the page positions and hooks the drag
 * events; BeginDrag records where and when a swipe began, OnDrag cancels a running snap, and
 * DragEnd picks the page and sets a target that Update then eases towards. Until Init has run with
 * a scroll view and at least one page, there is nothing to snap to.
 */
#include "game/util/ScrollRectSnap.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/util/LerpUtil.h"

void ScrollRectSnap::Init(engine::ScrollRect* rect, int currentIndex, int page, std::function<void(int)> pageChanged) {
    initialized = true;
    scroll = rect;
    screens = page;
    onPageChanged = std::move(pageChanged);
    // Kept as given; only the start position below and DragEnd clamp it to the valid pages.
    currentPoint = currentIndex;
    points.clear();
    if (page > 0) {
        // One page has no step between pages; 1 / 0 would make its only point NaN.
        stepSize = page > 1 ? 1.0f / static_cast<float>(page - 1) : 0.0f;
        // Positions run from 0 to 1: five pages give a step of 0.25 and points 0, 0.25, 0.5, 0.75
        // and 1.
        for (int i = 0; i < page; ++i) points.push_back(static_cast<float>(i) * stepSize);
        const float start = points[static_cast<std::size_t>(engine::Mathf::Clamp(currentIndex, 0, page - 1))];
        engine::Ref<ScrollRectSnap> self(this);
        LerpUtil::Delay1FrameStart(*this, [self, start] {
            if (self && self->scroll) self->scroll->SetHorizontalNormalizedPosition(start);
        });
    }
    if (scroll) {
        engine::Ref<ScrollRectSnap> self(this);
        // Listeners are added without removing earlier ones, so call Init once per scroll view.
        scroll->onBeginDrag.AddListener([self](const engine::PointerEventData&) {
            if (self) self->BeginDrag();
        });
        scroll->onDrag.AddListener([self](const engine::PointerEventData&) {
            if (self) self->OnDrag();
        });
        scroll->onEndDrag.AddListener([self](const engine::PointerEventData&) {
            if (self) self->DragEnd();
        });
    }
}

void ScrollRectSnap::Update() {
    if (!initialized || !scroll) return;
    // The share of the remaining gap closed this frame: elasticity 0.1 and a delta of 0.016 give
    // 0.16. The clamp keeps a long frame from overshooting the target.
    const float rate = engine::Mathf::Clamp01(scroll->settings().elasticity * 100.0f * engine::Time::deltaTime());
    if (LerpH) {
        float pos = scroll->horizontalNormalizedPosition();
        pos += (targetH - pos) * rate;
        scroll->SetHorizontalNormalizedPosition(pos);
        // Each step closes only part of the gap, so nearly equal has to count as arrived.
        if (engine::Mathf::Approximately(pos, targetH)) LerpH = false;
    }
    if (LerpV) {
        float pos = scroll->verticalNormalizedPosition();
        pos += (targetV - pos) * rate;
        scroll->SetVerticalNormalizedPosition(pos);
        if (engine::Mathf::Approximately(pos, targetV)) LerpV = false;
    }
}

void ScrollRectSnap::BeginDrag() {
    if (scroll) prevNormalizedPos = scroll->horizontalNormalizedPosition();
    fastSwipeStartTime = engine::Time::unscaledTime();
    isSwiping = true;
}

void ScrollRectSnap::OnDrag() {
    // Without this, Update would keep pulling the view towards the old target under the player's
    // finger.
    LerpH = false;
    LerpV = false;
}

void ScrollRectSnap::OnPointerClick(engine::PointerEventData&) { DragEnd(); }

void ScrollRectSnap::DragEnd() {
    if (!scroll || points.empty()) return;
    if (scroll->horizontal() && snapInH) {
        const int last = screens - 1;
        const int before = engine::Mathf::Clamp(currentPoint, 0, last);
        const float pos = scroll->horizontalNormalizedPosition();
        currentPoint = FindNearest(pos, points);
        // A quick swipe turns the page even when it is too short to reach the next point. On page
        // 2 of five (0.5), a fast drag to 0.58 is still nearest to 2, but 0.5 - 0.58 is negative,
        // so it moves to 3.
        if (currentPoint == before && IsFastSwipe()) currentPoint += (prevNormalizedPos - pos < 0.0f) ? 1 : -1;
        // An unchanged page with no swipe under way is a tap. A slow drag that falls back to its
        // page still has isSwiping set, so it goes on to snap.
        if (currentPoint == before && !isSwiping) {
            if (onTap) onTap();
            return;
        }
        isSwiping = false;
        // The swipe step can run one past either end. Clamping before the comparison means a swipe
        // beyond the last page reports no change.
        currentPoint = engine::Mathf::Clamp(currentPoint, 0, last);
        if (currentPoint != before && onPageChanged) onPageChanged(currentPoint);
        // The snap moves the view now; the scroll view's own glide would pull against it.
        scroll->StopMovement();
        LerpH = true;
        targetH = points[static_cast<std::size_t>(currentPoint)];
    }
    if (scroll->vertical() && snapInV) {
        LerpV = true;
        // Vertical snapping shares the same points but leaves currentPoint alone and reports no
        // page change.
        targetV = points[static_cast<std::size_t>(FindNearest(scroll->verticalNormalizedPosition(), points))];
    }
}

int ScrollRectSnap::FindNearest(float f, const std::vector<float>& array) {
    int best = -1;
    float bestDistance = INFINITY;
    for (std::size_t i = 0; i < array.size(); ++i) {
        float d = std::fabs(array[i] - f);
        // Strictly less, so a tie keeps the lower index: 0.125 between 0 and 0.25 gives page 0. An
        // empty array returns -1, which DragEnd rules out before indexing.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool ScrollRectSnap::IsFastSwipe() const {
    // Unscaled time, matching BeginDrag, so changes of the game's time scale don't affect what
    // counts as fast.
    return engine::Time::unscaledTime() - fastSwipeStartTime < FastSwipeSeconds;
}
