/*
 * Feeds pointer, mouse and key events to a test world and reads them back through the static Input
 * queries. Events given before World::Step take effect in the frame that step runs, and the
 * answers hold until the next step. Each test thus follows the pattern of event, step, check.
 * State carries over from frame to frame within a test, so the order of the steps and table rows
 * matters.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/testing/World.h"

namespace {

using engine::Input;
using engine::TouchPhase;

// Follows one finger from press to release, with the left mouse button mirroring it: down only in
// the first frame, held until the release, up in the last.
TEST(Input, TouchPhasesAcrossFrames) {
    engine::testing::World world;
    struct Step {
        std::function<void(engine::testing::World&)> act;
        int count;
        TouchPhase phase;
        bool down, held, up;
    };
    // The rows form one continuous gesture and cannot be reordered. The second has no event at
    // all, which is what makes the touch Stationary.
    const std::vector<Step> steps = {
        {[](auto& w) {
             w.Press({10, 10});
         },
         1, TouchPhase::Began, true, true, false},
        {[](auto&) {}, 1, TouchPhase::Stationary, false, true, false},
        {[](auto& w) {
             w.Move({20, 10});
         },
         1, TouchPhase::Moved, false, true, false},
        {[](auto& w) {
             w.Release({20, 10});
         },
         1, TouchPhase::Ended, false, false, true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].act(world);
        world.Step();
        // A fatal check, since the phase below is read from touch 0 and needs it to exist.
        ASSERT_EQ(Input::touchCount(), steps[i].count);
        EXPECT_EQ(Input::GetTouch(0).phase, steps[i].phase);
        EXPECT_EQ(Input::GetMouseButtonDown(0), steps[i].down);
        EXPECT_EQ(Input::GetMouseButton(0), steps[i].held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), steps[i].up);
    }
    // An ended touch still counts in the frame that reports its end and disappears in the
    // following one.
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, PressAndReleaseInOneFrameKeepsThePressVisible) {
    engine::testing::World world;
    // Both events arrive before a single step. The press is reported in that frame and the release
    // is held back to the next, so a quick tap is not lost.
    world.Press({5, 5});
    world.Release({5, 5});
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(Input, MoveDeltaAndMultiTouchSwitch) {
    engine::testing::World world;
    // The second argument tells the fingers apart; both are down when the step runs.
    world.Press({0, 0}, 0);
    world.Press({100, 0}, 1);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 2);
    world.Move({3, 4}, 0);
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (engine::Vector2{3, 4}));
    world.Release({3, 4}, 0);
    world.Release({100, 0}, 1);
    // The first step reports both touches as ended, the second leaves none, so the count below
    // starts from zero.
    world.Step(2);
    Input::SetMultiTouchEnabled(false);
    world.Press({0, 0}, 0);
    world.Press({100, 0}, 1);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 1);
}

// No key-up is ever sent: the key stays held in the second frame, but it is no longer newly
// pressed.
TEST(Input, BackKeyDownOnlyOnItsFrame) {
    engine::testing::World world;
    world.input().KeyDown(engine::KeyCode::Escape);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::Escape));
}

// The desktop mouse: the left button is the primary pointer marked as the mouse, the pointer is
// known while it hovers, the right and middle buttons are buttons of their own (never touches, so
// never a pinch), and every wheel notch of a frame counts.
TEST(Input, MouseHoverButtonsAndWheel) {
    engine::testing::World world;
    // One row is one frame: the event to send, then what Input must answer after the step. The
    // three flags are for the right button; the left one shows up in the touch count instead.
    struct Frame {
        const char* name;
        std::function<void(engine::testing::World&)> act;
        bool present;
        engine::Vector2 pointer;
        int touches;
        bool rightDown, rightHeld, rightUp;
        float wheel;
    };
    // All rows run in one world and build on each other. "left up" still has one touch because the
    // ended touch lasts for its frame, and it is gone in the row after it. Leaving the window
    // clears mousePresent but keeps the last position, {90, 50}.
    const std::vector<Frame> frames = {
        {"nothing yet", [](auto&) {}, false, {}, 0, false, false, false, 0.0f},
        {"hover", [](auto& w) { w.MouseMove({30, 40}); }, true, {30, 40}, 0, false, false, false, 0.0f},
        {"right down", [](auto& w) { w.MouseDown({35, 40}, 1); }, true, {35, 40}, 0, true, true, false, 0.0f},
        {"right drag", [](auto& w) { w.MouseMove({60, 40}); }, true, {60, 40}, 0, false, true, false, 0.0f},
        {"right up", [](auto& w) { w.MouseUp({60, 40}, 1); }, true, {60, 40}, 0, false, false, true, 0.0f},
        {"two notches in one frame",
         [](auto& w) {
             // A wheel event carries a position too, which moves the pointer from {60, 40} to {70,
             // 40}. The two notches add up to 1 + 1 = 2.
             w.Wheel(1.0f, {70, 40});
             w.Wheel(1.0f, {70, 40});
         },
         true, {70, 40}, 0, false, false, false, 2.0f},
        {"the next frame has its own", [](auto& w) { w.Wheel(-1.0f, {70, 40}); }, true, {70, 40}, 0, false, false,
         false, -1.0f},
        {"a click of the right button in one frame: down now",
         [](auto& w) {
             // As with a finger, the release waits for the next frame, so this row sees the button
             // down and held and the row after it, without any event, sees it go up.
             w.MouseDown({70, 40}, 1);
             w.MouseUp({70, 40}, 1);
         },
         true, {70, 40}, 0, true, true, false, 0.0f},
        {"and up on the next", [](auto&) {}, true, {70, 40}, 0, false, false, true, 0.0f},
        {"left down", [](auto& w) { w.MouseDown({80, 50}); }, true, {80, 50}, 1, false, false, false, 0.0f},
        {"left drag", [](auto& w) { w.MouseMove({90, 50}); }, true, {90, 50}, 1, false, false, false, 0.0f},
        {"left up", [](auto& w) { w.MouseUp({90, 50}); }, true, {90, 50}, 1, false, false, false, 0.0f},
        {"leaves the window", [](auto& w) { w.input().MouseLeave(); }, false, {90, 50}, 0, false, false, false,
         0.0f},
        {"a finger", [](auto& w) { w.Press({5, 5}); }, false, {5, 5}, 1, false, false, false, 0.0f},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        f.act(world);
        world.Step();
        EXPECT_EQ(Input::mousePresent(), f.present);
        // A finger moves this position as well: the last row expects {5, 5} although no mouse is
        // present.
        EXPECT_EQ(Input::mousePosition(), f.pointer);
        ASSERT_EQ(Input::touchCount(), f.touches);
        if (f.touches > 0) {
            // The rows with a touch are the left button's, with the mouse present, and the
            // finger's, without it, so one flag serves for both.
            EXPECT_EQ(Input::GetTouch(0).mouse, f.present) << "a left press is the mouse's";
        }
        // Button 1 is the right one and button 2 the middle one, which must stay silent in every
        // row.
        for (int button : {1, 2}) {
            const bool asked = button == 1;  // only the right button is used above
            EXPECT_EQ(Input::GetMouseButtonDown(button), asked && f.rightDown);
            EXPECT_EQ(Input::GetMouseButton(button), asked && f.rightHeld);
            EXPECT_EQ(Input::GetMouseButtonUp(button), asked && f.rightUp);
        }
        // The amount belongs to its frame alone: after the two notches the next row expects -1,
        // not 2 - 1 = 1.
        EXPECT_EQ(Input::mouseScrollDelta().y, f.wheel);
    }
}

}  // namespace
