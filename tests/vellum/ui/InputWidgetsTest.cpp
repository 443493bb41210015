// The UI kit's timed and pointer-driven widgets: long press, spinner steps, paging scroll view.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"
#include "vellum/ui/LongPressButton.h"
#include "vellum/ui/Panel.h"
#include "vellum/ui/RotationPanel.h"
#include "vellum/ui/ScrollInertiaSnap.h"

namespace {

using engine::Vector2;
using namespace Vellum::UI;

// Drives the time- and pointer-dependent widgets in a simulated world with a canvas and an event
// system. The long press test goes through the world's pointer and clock, while the rotation test
// evaluates the angle of a bare panel. The paging tests extend the fixture with a three-page
// scroll view and call its drag handlers directly, so that position and velocity at release are
// exact. Pages reported at the end of a snap collect in a list the tests compare.
class UIKitInput : public ::testing::Test {
protected:
    // The body runs after the members below are built, so the event system joins a world that
    // already has its canvas.
    UIKitInput() { engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>(); }
    engine::RectTransform* Rect(const char* name, Vector2 size, engine::RectTransform* parent = nullptr) {
        auto* rt = engine::CreateUIObject(name, parent ? parent : root);
        engine::Place(rt, {0.5f, 0.5f}, {0, 0}, size);
        return rt;
    }
    engine::testing::World world;
    engine::RectTransform* root = engine::CreateCanvas()->GetComponent<engine::RectTransform>();
};

TEST_F(UIKitInput, LongPressFiresOnceAtOneSecondAndNotForAShorterHold) {
    auto* rt = Rect("button", {300, 300});
    rt->gameObject()->AddComponent<Panel>();  // invisible, but it catches the pointer
    auto* button = rt->gameObject()->AddComponent<LongPressButton>();
    int fired = 0;
    button->onLongPress.AddListener([&] { ++fired; });
    const Vector2 centre{540, 960};

    world.Press(centre);
    world.Step(10, 0.09);  // 0.9 s held
    world.Release(centre);
    // These 0.2 s would take the total to 1.1 s, so a timer that went on counting after the
    // release would fire here.
    world.Step(2, 0.1);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(button->isPressed());

    world.Press(centre);
    world.Step(10, 0.1);  // 1 s
    EXPECT_EQ(fired, 1);
    world.Step(20, 0.1);  // still held: no second event
    world.Release(centre);
    world.Step();
    EXPECT_EQ(fired, 1);
}

TEST(RotationPanelSteps, AngleTurnsInWholeStepsTowardZero) {
    RotationPanel panel;
    struct Case {
        float speed, separated, seconds, angle;
    };
    // The raw angle is speed times seconds, cut to a multiple of the step: 0.99 s gives 356.4 and
    // so 330. A step of 0 leaves the raw 18, and -36 becomes -30, where rounding down would give
    // -60. The extra 0.001 s keeps float rounding from landing just under 30.
    for (const Case& c : std::vector<Case>{{360, 30, 0.05f, 0},
                                           {360, 30, 1.0f / 12.0f + 0.001f, 30},
                                           {360, 30, 0.99f, 330},
                                           {360, 0, 0.05f, 18},
                                           {-360, 30, 0.1f, -30}}) {
        panel.speed = c.speed;
        panel.separated = c.separated;
        EXPECT_NEAR(panel.AngleAt(c.seconds), c.angle, 1e-3f) << c.seconds;
    }
}

// Three pages side by side in a 1080-unit viewport.
class PagingScroll : public UIKitInput {
protected:
    PagingScroll() {
        auto* viewport = Rect("view", {1080, 600});
        viewport->gameObject()->AddComponent<Panel>();
        auto* content = engine::CreateUIObject("content", viewport);
        // Anchored and pivoted at its left edge, the content starts on page 0. It is 3240 wide in
        // a 1080 view, so 2160 units can scroll and the pages sit at normalized 0, 0.5 and 1.
        engine::Place(content, {0, 0.5f}, {0, 0}, {3240, 600}, {0, 0.5f});
        snap = viewport->gameObject()->AddComponent<ScrollInertiaSnap>();
        snap->SetContent(content);
        snap->SetHorizontal(true);
        snap->SetVertical(false);
        snap->InitPages(3, 3);
        snap->OnFinishSnap.AddListener([this](int page) { snapped.push_back(page); });
    }
    // A drag released at a normalized x with a horizontal velocity (canvas units per second).
    void Release(float normalizedX, float velocity) {
        engine::PointerEventData e;
        snap->SetHorizontalNormalizedPosition(normalizedX);
        snap->OnBeginDrag(e);
        // The velocity has to be in place before OnEndDrag, which chooses the page from it and the
        // position.
        snap->SetVelocity({velocity, 0});
        snap->OnEndDrag(e);
    }
    ScrollInertiaSnap* snap;
    std::vector<int> snapped;
};

TEST_F(PagingScroll, FlingVelocityAndHalfwayPositionsChooseThePage) {
    struct Case {
        float normalized, velocity;
        int limit, page;
    };
    // The p in these rows is twice the normalized x minus 0.0007 times the velocity: 1.0 at 3000
    // gives 2 - 2.1 = -0.1. It is rounded to a page and held within 0 to 2, and the limit caps how
    // many pages one fling may cross.
    for (const Case& c : std::vector<Case>{{0.0f, -2000, 1000, 1},  // p = 1.4
                                           {0.0f, -4000, 1, 1},     // p = 2.8, one page at most
                                           {0.0f, -4000, 1000, 2},
                                           {0.25f, 0, 1000, 0},   // p = 0.5: to even
                                           {0.75f, 0, 1000, 2},   // p = 1.5: to even
                                           {1.0f, 3000, 1000, 0},  // p = -0.1
                                           {0.0f, -90000, 1000, 2}}) {
        // Going back to page 0 makes the limit count from there and not from the previous case's
        // page.
        snap->SetPagePosition(0, 0);
        snap->TnertiaMoveLimit(c.limit, c.limit);
        Release(c.normalized, c.velocity);
        EXPECT_EQ(snap->hIndex(), c.page) << c.normalized << " at " << c.velocity;
        EXPECT_FLOAT_EQ(snap->targetPosition().x, 0.5f * static_cast<float>(c.page));
    }
}

TEST_F(PagingScroll, SnapGlidesOntoThePageAndReportsItOnce) {
    int dragged = -1;
    snap->OnFinishDrag.AddListener([&](int page) { dragged = page; });
    Release(0.0f, -2000);
    // The chosen page is reported at the release, before the glide begins.
    EXPECT_EQ(dragged, 1);
    EXPECT_TRUE(snap->snapping());
    world.Step(1);
    const float firstStep = snap->horizontalNormalizedPosition();
    EXPECT_GT(firstStep, 0.0f);
    // A single step must cover only part of the way, which tells a glide from a jump.
    EXPECT_LT(firstStep, 0.5f);
    ASSERT_TRUE(world.StepUntil([&] { return !snapped.empty(); }, 300));
    // The extra steps give a second report the chance to show up.
    world.Step(5);
    EXPECT_EQ(snapped, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(snap->horizontalNormalizedPosition(), 0.5f);
}

TEST_F(PagingScroll, SetPagePositionJumpsThereAtOnce) {
    snap->SetPagePosition(2, 0);
    EXPECT_FLOAT_EQ(snap->horizontalNormalizedPosition(), 1.0f);
    // A direct jump leaves no glide running that could move the content afterwards.
    EXPECT_FALSE(snap->snapping());
    EXPECT_EQ(snap->hIndex(), 2);
}

}  // namespace
