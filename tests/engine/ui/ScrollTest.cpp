// Scroll motion as plain state, a scroll view dragged through the event system, and fades.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Fade.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"

namespace {

using engine::ScrollAxis;
using engine::Vector2;

// Positions without a gap run from view - content up to 0, so Axis(1000, 400) gives -600..0.
ScrollAxis Axis(float content, float view) {
    ScrollAxis a;
    a.contentSize = content;
    a.viewSize = view;
    return a;
}

TEST(ScrollAxisMotion, ElasticPullIsDampedAndSpringsBackToTheEdge) {
    engine::ScrollSettings s;
    ScrollAxis a = Axis(1000, 400);  // positions -600..0 show no gap
    a.BeginDrag();
    a.Drag(200, engine::MovementType::Elastic);  // pulled 200 past the edge
    EXPECT_GT(a.position, 0.0f);
    EXPECT_LT(a.position, 200.0f * 0.6f) << "the rubber band gives less than the pull";
    // 120 steps of 1/60 make two seconds. Position and velocity must then be at rest, so the
    // spring has to settle on the edge and not just keep approaching it.
    for (int i = 0; i < 120; ++i) a.Step(1.0f / 60, false, s);
    EXPECT_FLOAT_EQ(a.position, 0.0f);
    EXPECT_EQ(a.velocity, 0.0f);
}

TEST(ScrollAxisMotion, MovementTypesTreatTheEdgeDifferently) {
    struct Case {
        engine::MovementType type;
        float pull, expected;  // expected < 0: only that it stayed beyond
    } cases[] = {{engine::MovementType::Clamped, 300, 0},
                 {engine::MovementType::Unrestricted, 300, 300},
                 {engine::MovementType::Clamped, -900, -600},
                 {engine::MovementType::Elastic, -100, -100}};
    // Each row is compared with its expected value, negative ones included. Clamped stops at 0 or
    // at 400 - 1000 = -600, Unrestricted follows the pull past the edge, and Elastic gives the
    // full -100 because that pull stays in range.
    for (const Case& c : cases) {
        ScrollAxis a = Axis(1000, 400);
        a.BeginDrag();
        a.Drag(c.pull, c.type);
        EXPECT_FLOAT_EQ(a.position, c.expected) << static_cast<int>(c.type) << " pull " << c.pull;
    }
}

TEST(ScrollAxisMotion, ReleasedWithSpeedItGlidesAndSlowsDown) {
    engine::ScrollSettings s;
    ScrollAxis a = Axis(10000, 400);
    // Far from both ends of -9600..0, so no edge affects the glide.
    a.position = -5000;
    a.velocity = -1000;
    a.Step(0.1f, false, s);
    float first = a.position;
    EXPECT_LT(first, -5000.0f);
    for (int i = 0; i < 600; ++i) a.Step(1.0f / 60, false, s);
    EXPECT_EQ(a.velocity, 0.0f);
    // Under exponential decay at rate k, a start speed of 1000 travels 1000 / k in total. The
    // limit of about -5666.7 therefore holds for rates above 1.5 per second.
    EXPECT_GT(a.position, -5000.0f - 1000.0f / 1.5f) << "deceleration bounds the glide";
}

TEST(ScrollAxisMotion, NormalizedPositionRunsFromLowEndToHighEnd) {
    ScrollAxis a = Axis(1000, 400);
    a.SetNormalized(1.0f);
    EXPECT_FLOAT_EQ(a.position, -600.0f);
    a.position = -150;
    // The share is position / (view - content): -150 / -600 = 0.25.
    EXPECT_FLOAT_EQ(a.normalized(), 0.25f);
}

// A vertical list 2000 units tall in a 600-unit viewport, its top at the viewport's top.
class ScrollView : public ::testing::Test {
protected:
    // The view's image gives the pointer something to hit between items, since the content has
    // none. The content's anchors span the view's width and meet at its top edge, so a size delta
    // of {0, 2000} means 800 wide and 2000 tall, hanging down from y 1260. The item then covers y
    // 1085..1235, and the scroll range is 2000 - 600 = 1400.
    ScrollView() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* root = engine::CreateCanvas()->GetComponent<engine::RectTransform>();
        auto* view = engine::CreateUIObject("view", root);
        engine::Place(view, {0.5f, 0.5f}, {0, 0}, {800, 600});  // y 660..1260
        view->gameObject()->AddComponent<engine::UIImage>();
        content = engine::CreateUIObject("content", view);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        item = engine::CreateUIObject("item", content);
        engine::Place(item, {0.5f, 1}, {0, -100}, {600, 150});
        item->gameObject()->AddComponent<engine::UIImage>();
        scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        world.Step();
    }
    engine::testing::World world;
    engine::RectTransform* content;
    engine::RectTransform* item;
    engine::ScrollRect* scroll;
};

TEST_F(ScrollView, DraggingUpMovesTheNormalizedPositionDownByTheDraggedShare) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    int begins = 0, ends = 0, drags = 0;
    scroll->onBeginDrag.AddListener([&](const engine::PointerEventData&) { ++begins; });
    scroll->onDrag.AddListener([&](const engine::PointerEventData&) { ++drags; });
    scroll->onEndDrag.AddListener([&](const engine::PointerEventData&) { ++ends; });
    // Without this the list could glide on after the release and spoil the exact share checked
    // below.
    scroll->settings().inertia = false;
    // The drag starts counting once past the threshold, at the first move's position.
    world.Drag({540, 800}, {540, 1150}, 7);  // 50 px per move; 300 px after the first
    // 300 of the 1400 units of range are used, so the position falls from 1 to about 0.786.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 300.0f / 1400.0f, 1e-3);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    // The move that starts the drag is reported too, although it does not shift the list.
    EXPECT_EQ(drags, 7);
}

TEST_F(ScrollView, PulledPastTheTopItSnapsBackWithinItsElasticity) {
    world.Drag({540, 1200}, {540, 700}, 10);  // pulls the top of the list down into view
    // Read before any further frame, while the list is still beyond its edge; the getter does not
    // clamp to 1.
    EXPECT_GT(scroll->verticalNormalizedPosition(), 1.0f);
    world.Step(30);  // half a second: several elasticity times
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
    EXPECT_EQ(scroll->velocity(), Vector2{});
}

TEST_F(ScrollView, AButtonInsideDoesNotClickWhenThePressBecomesADrag) {
    auto* button = item->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Vector2 onItem = item->ScreenRect().center();
    // The pointer goes from y 1160 to 1200 and so ends on the item still. The click is missing
    // because the press became a drag, not because the pointer left the button.
    world.Drag(onItem, onItem + Vector2{0, 40}, 4);
    EXPECT_EQ(clicks, 0);
    // A second of frames lets the list come to rest. The item's centre is then read afresh, as the
    // drag may have moved it, and the tap shows that the button does still click.
    world.Step(60);
    world.Tap(item->ScreenRect().center());
    EXPECT_EQ(clicks, 1);
}

TEST(FadeState, StepsLinearlyToItsTargetAndStops) {
    engine::Fade f;
    f.Start(1.0f, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(f.Step(0.25f), 0.5f);
    EXPECT_TRUE(f.running());
    // 1.25 s of a 0.5 s fade have passed, which unclamped would give 1 - 2.5 = -1.5; the value
    // stops at the target.
    EXPECT_FLOAT_EQ(f.Step(1.0f), 0.0f);
    EXPECT_FALSE(f.running());
    f.Start(0.0f, 1.0f, 0.0f);
    // Read without a Step, so Start itself has to set the final value.
    EXPECT_FLOAT_EQ(f.value(), 1.0f) << "no duration: at the target at once";
}

}  // namespace
