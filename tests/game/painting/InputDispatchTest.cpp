/*
 * Feeds the dispatcher one input frame at a time and compares the gesture it reports, then checks
 * how a drag is cut into steps. The dispatcher remembers earlier frames, and the caller has a part
 * in that: after a Press it must call PressTaken for the following frames to count as a hold.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/painting/InputDispatch.h"

namespace {

using Gesture = InputDispatch::Gesture;
using Frame = InputDispatch::Frame;

struct Beat {
    Frame frame;
    Gesture expected;
    bool take = true;  // the Player takes a Press (it met something to hold)
};

// The fields are the number of touches, then whether the press began, is held, or ended in this
// frame.
constexpr Frame kDown{1, true, true, false};
constexpr Frame kHeld{1, false, true, false};
constexpr Frame kUp{1, false, false, true};
constexpr Frame kIdle{0, false, false, false};
constexpr Frame kTwo{2, false, true, false};

TEST(InputDispatchTest, GesturesFrameByFrame) {
    struct Case {
        const char* name;
        std::vector<Beat> beats;
    };
    const Case cases[] = {
        {"press, hold, release",
         {{kDown, Gesture::Press}, {kHeld, Gesture::Hold}, {kUp, Gesture::Release}, {kIdle, Gesture::None}}},
        {"a refused press waits for the next down",
         {{kDown, Gesture::Press, false}, {kHeld, Gesture::None}, {kUp, Gesture::None}, {kDown, Gesture::Press}}},
        {"a second finger turns the press into a pinch; the finger left down starts nothing",
         {{kDown, Gesture::Press},
          {kTwo, Gesture::Pinch},
          {kTwo, Gesture::Pinch},
          {kHeld, Gesture::None},
          {kUp, Gesture::None},
          {kIdle, Gesture::None},
          {kDown, Gesture::Press}}},
        {"a pinch with no press before it", {{kTwo, Gesture::Pinch}, {kIdle, Gesture::None}, {kDown, Gesture::Press}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dispatcher per case, so an unfinished press or pinch does not carry over.
        InputDispatch input;
        for (std::size_t i = 0; i < c.beats.size(); ++i) {
            const Gesture g = input.Next(c.beats[i].frame);
            EXPECT_EQ(g, c.beats[i].expected) << "frame " << i;
            // Told before the next frame is fed in. Without this call the same held frame gives
            // None instead of Hold, as the refused press shows.
            if (g == Gesture::Press && c.beats[i].take) input.PressTaken();
        }
    }
}

TEST(InputDispatchTest, DragStepsRunFromTheLastPointAtEvenSpacingAndNeverPastTheFinger) {
    struct Case {
        const char* name;
        engine::Vector3 to;
        std::vector<float> xs;
    };
    // The start point is always the first step, even with no movement. With a spacing of 20, a
    // drag of 50 stops at 40 and leaves the last 10 uncovered.
    const Case cases[] = {
        {"spacing short of the end", {50.0f, 0.0f, 0.0f}, {0.0f, 20.0f, 40.0f}},
        {"the end on a step", {40.0f, 0.0f, 0.0f}, {0.0f, 20.0f, 40.0f}},
        {"shorter than one step", {5.0f, 0.0f, 0.0f}, {0.0f}},
        {"no move", {0.0f, 0.0f, 0.0f}, {0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto steps = InputDispatch::StepsAlong({}, c.to, 20.0f);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(steps.size(), c.xs.size());
        for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_FLOAT_EQ(steps[i].x, c.xs[i]);
    }
}

}  // namespace
