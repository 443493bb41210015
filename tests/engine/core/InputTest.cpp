#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/testing/World.h"

namespace {

using engine::Input;
using engine::TouchPhase;

TEST(Input, TouchPhasesAcrossFrames) {
    engine::testing::World world;
    struct Step {
        std::function<void(engine::testing::World&)> act;
        int count;
        TouchPhase phase;
        bool down, held, up;
    };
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
        ASSERT_EQ(Input::touchCount(), steps[i].count);
        EXPECT_EQ(Input::GetTouch(0).phase, steps[i].phase);
        EXPECT_EQ(Input::GetMouseButtonDown(0), steps[i].down);
        EXPECT_EQ(Input::GetMouseButton(0), steps[i].held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), steps[i].up);
    }
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, PressAndReleaseInOneFrameKeepsThePressVisible) {
    engine::testing::World world;
    world.Press({5, 5});
    world.Release({5, 5});
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(Input, MoveDeltaAndMultiTouchSwitch) {
    engine::testing::World world;
    world.Press({0, 0}, 0);
    world.Press({100, 0}, 1);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 2);
    world.Move({3, 4}, 0);
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (engine::Vector2{3, 4}));
    world.Release({3, 4}, 0);
    world.Release({100, 0}, 1);
    world.Step(2);
    Input::SetMultiTouchEnabled(false);
    world.Press({0, 0}, 0);
    world.Press({100, 0}, 1);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(Input, BackKeyDownOnlyOnItsFrame) {
    engine::testing::World world;
    world.input().KeyDown(engine::KeyCode::Escape);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::Escape));
}

}  // namespace
