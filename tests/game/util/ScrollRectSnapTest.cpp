/*
 * Plays swipes and taps on a snapping pager and checks the page it settles on, the page changes it
 * reports and the taps it counts. Build creates the view, its content, the scroll rect and the
 * snap component, and has to run before Drag, which uses the pointers it sets. Drag moves the
 * scroll position itself and steps the world once per move, so a swipe lasts real simulated time.
 * The swipe outcomes are a parameter table, while the nearest-point search is called directly.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIObject.h"
#include "game/level_select/LevelSelectFixture.h"
#include "game/util/ScrollRectSnap.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// A horizontal pager of three pages (points 0, 0.5, 1) over a 1000-unit view of 3000 units.
class ScrollRectSnapTest : public LevelSelectFixture {
protected:
    void Build(int startPage) {
        auto* view = engine::CreateUIObject("Pager", canvas_);
        view->SetSizeDelta({1000, 500});
        auto* content = engine::CreateUIObject("Skins", view);
        content->SetSizeDelta({3000, 500});
        scroll_ = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll_->SetContent(content);
        scroll_->SetHorizontal(true);
        scroll_->SetVertical(false);
        snap_ = view->gameObject()->AddComponent<ScrollRectSnap>();
        snap_->onTap = [this] { ++taps_; };
        snap_->Init(scroll_, startPage, 3, [this](int page) { changes_.push_back(page); });
        // The view reaches its start page only a frame after Init, so Drag would otherwise read
        // its starting position too early.
        world_.Step(1, kDt);
    }
    // A drag from where the view is to `to` lasting `seconds`, then its end.
    void Drag(float to, double seconds) {
        snap_->BeginDrag();
        // Adding 0.5 rounds to the nearest frame, so 0.1 s gives 6 frames even if the division
        // lands just below 6.
        int frames = static_cast<int>(seconds / kDt + 0.5);
        // Read once before the loop, since the loop itself moves the position.
        float from = scroll_->horizontalNormalizedPosition();
        for (int i = 1; i <= frames; ++i) {
            scroll_->SetHorizontalNormalizedPosition(from + (to - from) * static_cast<float>(i) / frames);
            snap_->OnDrag();
            world_.Step(1, kDt);
        }
        snap_->DragEnd();
    }

    engine::ScrollRect* scroll_ = nullptr;
    ScrollRectSnap* snap_ = nullptr;
    int taps_ = 0;
    std::vector<int> changes_;
};

TEST_F(ScrollRectSnapTest, InitPlacesTheViewOnItsPageAFrameLater) {
    Build(2);
    EXPECT_EQ(snap_->points, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), 1.0f, 1e-4f);
}

struct SwipeCase {
    const char* name;
    int start;
    float to;
    double seconds;
    int page;
    // The pages reported to the callback, in order; empty when the page stays the same.
    std::vector<int> changes;
};

class SwipeTest : public ScrollRectSnapTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, EndsOnThePageItShould) {
    const SwipeCase& c = GetParam();
    Build(c.start);
    Drag(c.to, c.seconds);
    // The page is decided on release, so it is checked before any further frame; the 120 frames
    // after that are two seconds for the view to glide there.
    EXPECT_EQ(snap_->currentPoint, c.page);
    EXPECT_EQ(changes_, c.changes);
    world_.Step(120, kDt);
    EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), snap_->points[static_cast<std::size_t>(c.page)], 1e-3f);
    EXPECT_EQ(taps_, 0);
}

// The midpoint between pages 0 and 1 is 0.25. A quick flick to 0.1 still turns the page, while a
// slow drag to 0.2 falls back and one to 0.3 moves on. Flicks beyond either end keep the page and
// report nothing.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeTest,
                         ::testing::Values(SwipeCase{"QuickFlickForwardShortOfTheMidpoint", 0, 0.1f, 0.1, 1, {1}},
                                           SwipeCase{"QuickFlickBackShortOfTheMidpoint", 1, 0.4f, 0.1, 0, {0}},
                                           SwipeCase{"SlowDragShortOfTheMidpointSnapsBack", 0, 0.2f, 0.5, 0, {}},
                                           SwipeCase{"SlowDragPastTheMidpointMoves", 0, 0.3f, 0.5, 1, {1}},
                                           SwipeCase{"QuickFlickPastTheLastPageStays", 2, 1.05f, 0.05, 2, {}},
                                           SwipeCase{"QuickFlickBeforeTheFirstPageStays", 0, 0.0f, 0.05, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollRectSnapTest, ATapSelectsAndMovesNothing) {
    Build(1);
    world_.Step(30, kDt);  // long after any drag could have begun
    // A release with no BeginDrag before it is what counts as a tap.
    snap_->DragEnd();
    EXPECT_EQ(taps_, 1);
    EXPECT_EQ(snap_->currentPoint, 1);
    EXPECT_TRUE(changes_.empty());
    // After a real drag the next release is no tap.
    Drag(0.5f, 0.5);
    EXPECT_EQ(taps_, 1);
}

TEST(ScrollRectSnapFindNearest, TiesGoToTheFirstAndEmptyHasNone) {
    const std::vector<float> points = {0.0f, 0.5f, 1.0f};
    struct Case {
        float f;
        int index;
    };
    // 0.25 and 0.75 lie exactly between two points, and these values are exact in binary, so they
    // are true ties. Values outside the range go to the end points.
    for (const Case& c : std::vector<Case>{{-3.0f, 0}, {0.25f, 0}, {0.26f, 1}, {0.75f, 1}, {0.9f, 2}, {7.0f, 2}}) {
        SCOPED_TRACE(c.f);
        EXPECT_EQ(ScrollRectSnap::FindNearest(c.f, points), c.index);
    }
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.5f, {}), -1);
}

// Three pages lie at i / 2; the same spacing for one page would divide by zero, so its single
// point is checked apart.
TEST_F(ScrollRectSnapTest, OnePageHasAPointAtZero) {
    auto* view = engine::CreateUIObject("Pager", canvas_);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    auto* snap = view->gameObject()->AddComponent<ScrollRectSnap>();
    snap->Init(scroll, 0, 1, nullptr);
    EXPECT_EQ(snap->points, std::vector<float>{0.0f});
}

}  // namespace
