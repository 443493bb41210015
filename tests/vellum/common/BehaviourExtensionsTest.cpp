/*
 * Checks helpers that run an action later, repeatedly or once a condition holds, as jobs owned by
 * a host component. Each test gets a fresh world and host, starts a job and then steps frames by
 * hand, so the exact frame or second of each call can be checked. A helper with nothing to wait
 * for does its work before returning and gives back an empty handle; otherwise the job advances as
 * the world steps. Jobs end with their host, and tests that loop over cases stop leftover jobs
 * because the actions refer to locals of the iteration.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "vellum/common/BehaviourExtensions.h"

namespace {

using Vellum::BehaviourExtensions;

// Has no behaviour of its own; it is only there to own the jobs.
class Host : public engine::Component {};

// Frames of a quarter second: exact in binary, so time comparisons land where the test says.
constexpr double Quarter = 0.25;

// The world must be declared before the host, because the host's initialiser creates a game object
// while the fixture is being built and needs the world to exist by then.
class BehaviourExtensionsTest : public ::testing::Test {
protected:
    engine::testing::World world;
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    // Turns seconds into whole quarter-second frames. Adding 0.5 rounds to the nearest count
    // instead of cutting off: 0.75 s gives 3.5, hence 3 frames.
    void StepSeconds(double seconds) { world.Step(static_cast<int>(seconds / Quarter + 0.5), Quarter); }
};

// Zero and negative counts run the action inside the call, so no job is left and the handle is
// empty. A count of 1 means the first frame stepped after the call, a count of 2 the second.
TEST_F(BehaviourExtensionsTest, DoAfterFramesRunsAtOnceOrAfterThatManyFrames) {
    struct Case {
        int frames;
        int ranAfterFrame;  // 0: before returning
    };
    for (const Case c : std::vector<Case>{{0, 0}, {-3, 0}, {1, 1}, {2, 2}}) {
        SCOPED_TRACE(c.frames);
        int runs = 0;
        auto handle = BehaviourExtensions::DoAfterFrames(host, c.frames, [&] { ++runs; });
        EXPECT_EQ(static_cast<bool>(handle), c.ranAfterFrame > 0) << "a job only when it waits";
        int frame = 0;
        // The limit of five frames turns an action that never runs into a failed check instead of
        // an endless loop.
        while (runs == 0 && frame < 5) {
            world.Step();
            ++frame;
        }
        EXPECT_EQ(frame, c.ranAfterFrame);
        // Three further frames show that the job does not run its action a second time.
        world.Step(3);
        EXPECT_EQ(runs, 1);
    }
}

// Both waits last 1 s and get 2 s of frames. At time scale zero game time does not advance, so
// only the real-time wait can end.
TEST_F(BehaviourExtensionsTest, GameTimeStandsStillAtTimeScaleZeroButRealTimeDoesNot) {
    struct Case {
        const char* name;
        bool realtime;
        bool runs;
    };
    for (const Case c : std::vector<Case>{{"game time", false, false}, {"real time", true, true}}) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(0.0f);
        bool ran = false;
        if (c.realtime) {
            BehaviourExtensions::DoAfterSecondsRealtime(host, 1.0f, [&] { ran = true; });
        } else {
            BehaviourExtensions::DoAfterSeconds(host, 1.0f, [&] { ran = true; });
        }
        StepSeconds(2.0);
        EXPECT_EQ(ran, c.runs);
        // The time scale is global and has to go back to 1 for later tests. The game-time job is
        // still waiting and refers to `ran`, so it is stopped before that variable goes out of
        // scope.
        engine::Time::SetTimeScale(1.0f);
        host->StopAllRoutines();
    }
}

// Checks at 0.75 s and 1.25 s, on either side of the 1 s wait; the frame at exactly 1 s is left
// open.
TEST_F(BehaviourExtensionsTest, DoAfterSecondsWaitsForTheTimeToPass) {
    bool ran = false;
    BehaviourExtensions::DoAfterSeconds(host, 1.0f, [&] { ran = true; });
    StepSeconds(0.75);
    EXPECT_FALSE(ran);
    StepSeconds(0.5);
    EXPECT_TRUE(ran);
}

// A count of -1 means no end. With an immediate start, call 1 comes before returning and calls 2
// to 6 at seconds 1 to 5. Delayed, the three calls come at seconds 1, 2 and 3. A count of zero
// makes no call, even with an immediate start.
TEST_F(BehaviourExtensionsTest, DoRepeatedlyCountsCalls) {
    struct Case {
        const char* name;
        bool immediate;
        int times;
        std::vector<int> atStart;
        std::vector<int> afterFiveSeconds;
    };
    const std::vector<Case> cases = {
        {"endless, immediate", true, -1, {1}, {1, 2, 3, 4, 5, 6}},
        {"three, delayed", false, 3, {}, {1, 2, 3}},
        {"one, immediate", true, 1, {1}, {1}},
        {"none", true, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> counts;
        BehaviourExtensions::DoRepeatedly(host, 1.0f, c.immediate, c.times, [&](int n) { counts.push_back(n); });
        EXPECT_EQ(counts, c.atStart);
        StepSeconds(5.0);
        EXPECT_EQ(counts, c.afterFiveSeconds);
        // The endless case is still running here and writes to `counts`, which is about to go out
        // of scope.
        host->StopAllRoutines();
    }
}

// Without the flag and count the helper behaves like the endless immediate form: calls at 0, 1 and
// 2 s make three.
TEST_F(BehaviourExtensionsTest, DoRepeatedlyShortFormStartsAtOnceEverySecond) {
    std::vector<int> counts;
    BehaviourExtensions::DoRepeatedly(host, 1.0f, [&](int n) { counts.push_back(n); });
    StepSeconds(2.0);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

// With no duration the finish action runs before the call returns and the update action is skipped
// altogether, not called once with zero.
TEST_F(BehaviourExtensionsTest, DoOnEveryUpdateWithZeroSecondsFinishesAtOnce) {
    int updates = 0, finishes = 0;
    auto handle = BehaviourExtensions::DoOnEveryUpdate(
        host, 0.0f, [&](float) { ++updates; }, [&] { ++finishes; });
    EXPECT_FALSE(handle);
    EXPECT_EQ(finishes, 1);
    world.Step(3);
    EXPECT_EQ(updates, 0);
}

// The reported times include both ends, 0 and 1. Four quarter frames bring the time to exactly 1
// s, which does not yet count as over, so the finish action comes with the fifth frame. Comparing
// floats exactly works only because quarters have no rounding error.
TEST_F(BehaviourExtensionsTest, DoOnEveryUpdateReportsElapsedUpToTheEndThenFinishesOnce) {
    std::vector<float> elapsed;
    int finishes = 0;
    BehaviourExtensions::DoOnEveryUpdate(
        host, 1.0f, [&](float e) { elapsed.push_back(e); }, [&] { ++finishes; });
    StepSeconds(1.0);
    EXPECT_EQ(finishes, 0);
    StepSeconds(0.25);
    EXPECT_EQ(elapsed, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(finishes, 1);
    StepSeconds(1.0);
    EXPECT_EQ(finishes, 1);
}

TEST_F(BehaviourExtensionsTest, DoOnEveryFixedUpdateCountsFixedStepTime) {
    std::vector<float> elapsed;
    int finishes = 0;
    BehaviourExtensions::DoOnEveryFixedUpdate(
        host, 0.1f, [&](float e) { elapsed.push_back(e); }, [&] { ++finishes; });
    EXPECT_TRUE(elapsed.empty()) << "the first call comes after the first step";
    world.Step(10, 0.04);  // two fixed steps of 0.02 s a frame
    // Has to stop the test on failure, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(elapsed.empty());
    EXPECT_NEAR(elapsed.front(), 0.02f, 1e-6f);
    EXPECT_LE(elapsed.back(), 0.1f + 1e-6f);
    EXPECT_EQ(finishes, 1);
}

// The update action gets a cycle index counted from zero, the finish action the number of cycles
// completed. After 2.5 s two cycles are done and reported as 1 and 2, while the third runs with
// index 2. Elapsed time starts again in each cycle, so it stays between 0 and 1 instead of
// reaching 2.5.
TEST_F(BehaviourExtensionsTest, DoRepeatedlyOnUpdateInSecondsCompletesCycles) {
    std::vector<int> finished;
    int lastCycle = -1;
    float lastElapsed = -1;
    BehaviourExtensions::DoRepeatedlyOnUpdateInSeconds(
        host, 1.0f, [&](int cycle, float e) { lastCycle = cycle, lastElapsed = e; },
        [&](int cycles) { finished.push_back(cycles); });
    StepSeconds(2.5);
    EXPECT_EQ(finished, (std::vector<int>{1, 2}));
    EXPECT_EQ(lastCycle, 2);
    EXPECT_GE(lastElapsed, 0.0f);
    EXPECT_LE(lastElapsed, 1.0f);
}

// A flag that is already true needs no job, so both forms act before returning and give an empty
// handle. The timed form passes true to say that the flag came before the timeout.
TEST_F(BehaviourExtensionsTest, DoAfterFlagActivatedWithATrueFlagRunsSynchronously) {
    int plain = 0;
    std::vector<bool> timed;
    EXPECT_FALSE(BehaviourExtensions::DoAfterFlagActivated(
        host, [] { return true; }, [&] { ++plain; }));
    EXPECT_FALSE(BehaviourExtensions::DoAfterFlagActivated(
        host, [] { return true; }, [&](bool ok) { timed.push_back(ok); }, 2.0f));
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(timed, std::vector<bool>{true});
}

// The flag is polled once the world steps: setting it does nothing by itself, and the next frame
// runs the action. The job then ends, although the flag stays true.
TEST_F(BehaviourExtensionsTest, DoAfterFlagActivatedRunsInTheFrameTheFlagTurns) {
    bool flag = false;
    int runs = 0;
    BehaviourExtensions::DoAfterFlagActivated(
        host, [&] { return flag; }, [&] { ++runs; });
    world.Step(3);
    EXPECT_EQ(runs, 0);
    flag = true;
    world.Step();
    EXPECT_EQ(runs, 1);
    world.Step(3);
    EXPECT_EQ(runs, 1);
}

// At exactly 2 s the wait has not yet expired. The frame at 2.25 s passes false, and no second
// result follows.
TEST_F(BehaviourExtensionsTest, DoAfterFlagActivatedTimesOutOnceJustAfterTheDeadline) {
    std::vector<bool> results;
    BehaviourExtensions::DoAfterFlagActivated(
        host, [] { return false; }, [&](bool ok) { results.push_back(ok); }, 2.0f);
    StepSeconds(2.0);
    EXPECT_TRUE(results.empty());
    StepSeconds(0.25);
    EXPECT_EQ(results, std::vector<bool>{false});
    StepSeconds(2.0);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(BehaviourExtensionsTest, JobsEndWithTheirHost) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const Case c : std::vector<Case>{{"deactivated", false}, {"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        Host* h = engine::GameObject::Create("doomed")->AddComponent<Host>();
        int runs = 0;
        BehaviourExtensions::DoAfterSeconds(h, 0.5f, [&] { ++runs; });
        // The immediate start is turned off, since a call made before the host goes away would
        // already count as a run.
        BehaviourExtensions::DoRepeatedly(h, 0.5f, false, [&](int) { ++runs; });
        if (c.destroy) {
            engine::Destroy(h->gameObject());
        } else {
            h->gameObject()->SetActive(false);
        }
        StepSeconds(2.0);
        EXPECT_EQ(runs, 0);
    }
}

// A missing action or condition, a zero interval and a zero cycle length are all refused with an
// empty handle and without an exception. This differs from DoOnEveryUpdate, where zero seconds
// still runs the finish action.
TEST_F(BehaviourExtensionsTest, MissingActionsStartNothing) {
    EXPECT_FALSE(BehaviourExtensions::DoOnNextFrame(host, nullptr));
    EXPECT_FALSE(BehaviourExtensions::DoAfterSeconds(host, 1.0f, nullptr));
    EXPECT_FALSE(BehaviourExtensions::DoRepeatedly(host, 0.0f, [](int) {}));
    EXPECT_FALSE(BehaviourExtensions::DoAfterFlagActivated(host, nullptr, [] {}));
    EXPECT_FALSE(BehaviourExtensions::DoRepeatedlyOnUpdateInSeconds(
        host, 0.0f, [](int, float) {}, nullptr));
}

TEST_F(BehaviourExtensionsTest, FramePhaseVariantsRunInTheirPhase) {
    std::vector<const char*> order;
    // Marks where the late update phase falls among the jobs. It uses `order` without a check, so
    // the pointer is set before the first frame is stepped.
    struct Recorder : engine::Component {
        std::vector<const char*>* order = nullptr;
        void LateUpdate() override { order->push_back("late update"); }
    };
    engine::GameObject::Create("recorder")->AddComponent<Recorder>()->order = &order;
    world.Step();  // the recorder starts
    // Drops what the recorder wrote in its starting frame, leaving only the frame under test.
    order.clear();
    // The jobs are started in a different order from the one they should run in, so the result
    // shows that the phase decides and not the order of the calls.
    BehaviourExtensions::DoOnEndOfFrame(host, [&] { order.push_back("end of frame"); });
    BehaviourExtensions::DoOnNextFrame(host, [&] { order.push_back("next frame"); });
    BehaviourExtensions::DoOnNextFixedUpdate(host, [&] { order.push_back("fixed step"); });
    // A frame of 0.02 s is as long as one fixed step, so the fixed-step job gets its turn within
    // this single frame.
    world.Step(1, 0.02);
    EXPECT_EQ(order, (std::vector<const char*>{"fixed step", "next frame", "late update", "end of frame"}));
}

}  // namespace
