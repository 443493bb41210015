// The frame pacer's schedule: frames of any cost start one interval apart, late ones do not cause
// a catch-up burst, and no target means no sleep.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/FramePacer.h"

namespace engine {
namespace {

// Runs frames of the given costs (seconds) at `fps` and returns when each frame started.
std::vector<double> FrameStarts(const std::vector<double>& costs, int fps) {
    ManualClock clock;
    FramePacer pacer(clock, [&](double s) { clock.Advance(s); });
    std::vector<double> starts;
    for (double cost : costs) {
        starts.push_back(clock.Now());
        clock.Advance(cost);
        pacer.EndFrame(fps);
    }
    return starts;
}

TEST(FramePacer, FramesStartOneIntervalApartWhateverTheyCost) {
    struct Case {
        const char* what;
        std::vector<double> costs;
        int fps;
        std::vector<double> starts;
    } cases[] = {
        // The first frame sets the schedule going; from then on each starts 1/50 s after the last.
        {"cheap frames wait out their slot", {0.001, 0.002, 0.0, 0.01}, 50, {0.0, 0.001, 0.021, 0.041}},
        // A slow frame is followed at once, and the schedule counts from its end rather than
        // rushing the next frames to catch up.
        {"a frame overruns two slots", {0.001, 0.05, 0.001, 0.001}, 50, {0.0, 0.001, 0.051, 0.071}},
        {"frames just under their slot", {0.019, 0.019, 0.019}, 50, {0.0, 0.019, 0.039}},
        {"no target: back to back", {0.001, 0.002, 0.003}, 0, {0.0, 0.001, 0.003}},
        {"a negative target is none", {0.001, 0.002}, -1, {0.0, 0.001}},
    };
    for (const Case& c : cases) {
        std::vector<double> starts = FrameStarts(c.costs, c.fps);
        ASSERT_EQ(starts.size(), c.starts.size()) << c.what;
        for (std::size_t i = 0; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i], c.starts[i], 1e-9) << c.what << " #" << i;
    }
}

TEST(FramePacer, ATargetChangedMidRunTakesEffectAtTheNextFrame) {
    ManualClock clock;
    double slept = 0.0;
    FramePacer pacer(clock, [&](double s) {
        slept += s;
        clock.Advance(s);
    });
    EXPECT_EQ(pacer.EndFrame(0), 0.0);
    EXPECT_EQ(pacer.EndFrame(10), 0.0) << "the first paced frame starts the schedule";
    EXPECT_NEAR(pacer.EndFrame(20), 0.05, 1e-9);
    EXPECT_NEAR(pacer.EndFrame(10), 0.1, 1e-9);
    EXPECT_EQ(pacer.EndFrame(-1), 0.0);
    EXPECT_NEAR(slept, 0.15, 1e-9);
}

}  // namespace
}  // namespace engine
