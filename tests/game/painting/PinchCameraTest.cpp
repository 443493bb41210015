/*
 * Checks how two fingers become a zoom and a shift of their midpoint, and how such a shift pans
 * the view. Step keeps the last measured finger positions between calls, so the order of the calls
 * matters; Panned works from the home set beforehand.
 */
#include <gtest/gtest.h>

#include "game/painting/PinchCamera.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

engine::Touch Finger(Vector2 at, TouchPhase phase) {
    engine::Touch t;
    t.position = at;
    t.phase = phase;
    return t;
}

TEST(PinchCameraTest, TheLandingFrameOnlyMeasuresAndStillFingersAskNothing) {
    PinchCamera pinch;
    EXPECT_FALSE(pinch.Step(Finger({0, 0}, TouchPhase::Stationary), Finger({300, 0}, TouchPhase::Began)));
    // 40 px wider and 10 px up: two degrees closer, the midpoint 10 px up.
    const auto move = pinch.Step(Finger({0, 10}, TouchPhase::Stationary), Finger({340, 10}, TouchPhase::Moved));
    // Spreading from 300 to 340 px gives -2, so 20 px make one degree; the midpoint goes from
    // (150, 0) to (170, 10).
    ASSERT_TRUE(move);
    EXPECT_FLOAT_EQ(move->zoom, -2.0f);
    EXPECT_FLOAT_EQ(move->centerShift.x, 20.0f);
    EXPECT_FLOAT_EQ(move->centerShift.y, 10.0f);
    EXPECT_FALSE(pinch.Step(Finger({0, 10}, TouchPhase::Stationary), Finger({500, 10}, TouchPhase::Stationary)));
    // Measured from the last frame that moved.
    const auto next = pinch.Step(Finger({0, 10}, TouchPhase::Moved), Finger({320, 10}, TouchPhase::Stationary));
    // The still frame at 500 px was not remembered: 340 to 320 gives +1, where 500 to 320 would
    // give +9.
    ASSERT_TRUE(next);
    EXPECT_FLOAT_EQ(next->zoom, 1.0f);
}

TEST(PinchCameraTest, PanningMovesTheViewAgainstTheFingersWithinReachOfHome) {
    PinchCamera pinch;
    pinch.SetHome({1.0f, 14.0f, -1.0f});
    struct Case {
        const char* name;
        Vector3 from;
        Vector2 shift;
        Vector3 expected;
    };
    // The reach is 2.5 either side of home. From x = 3 a shift of -100 px would lead to 4, but
    // home 1 + 2.5 stops it at 3.5; likewise z stops at -1 - 2.5 = -3.5. The height stays as it
    // was.
    const Case cases[] = {
        {"a metre left per 100 px right", {1, 14, -1}, {100, 0}, {0, 14, -1}},
        {"up the screen moves the view down", {1, 14, -1}, {0, 50}, {1, 14, -1.5f}},
        {"stops at the right limit", {3, 14, -1}, {-100, 0}, {3.5f, 14, -1}},
        {"stops at the near limit", {1, 14, -3}, {0, 100}, {1, 14, -3.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 p = pinch.Panned(c.from, c.shift);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, c.expected.z);
    }
}

}  // namespace
