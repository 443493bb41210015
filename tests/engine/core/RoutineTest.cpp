/*
 * Runs coroutine routines in a simulated world and checks, frame by frame, when they resume and
 * when they end. A test starts routines on a host component, advances the world with Step, and
 * reads what the coroutine bodies wrote through raw pointers into counters or logs on the test's
 * stack. Those objects must therefore live for as long as a step can still resume the routine
 * writing to them. Step's optional arguments are the number of frames and the seconds of each.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

namespace {

struct Host : engine::Component {};

// Counts resumptions so the tests can see exactly when a wait ended.
struct Counter {
    int steps = 0;
    bool finished = false;
};

// The count is 1 while the wait lasts and 2 once it is over. The pointer is copied into the
// coroutine frame, the counter is not.
engine::Routine WaitScaled(Counter* c, float s) {
    ++c->steps;
    co_await engine::Seconds{s};
    ++c->steps;
    c->finished = true;
}

engine::Routine WaitReal(Counter* c, float s) {
    ++c->steps;
    co_await engine::SecondsRealtime{s};
    ++c->steps;
    c->finished = true;
}

// Does not end by itself: after the start and n frames the count is n + 1, and the routine stays
// active until its host or a stop call ends it.
engine::Routine Forever(Counter* c) {
    for (;;) {
        ++c->steps;
        co_await engine::NextFrame{};
    }
}

class Routines : public ::testing::Test {
protected:
    // Declared before host because members are initialised in order: the world has to exist when
    // Create runs.
    engine::testing::World world;
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(Routines, RunsAtOnceUntilTheFirstWait) {
    Counter c;
    host->StartRoutine(Forever(&c));
    EXPECT_EQ(c.steps, 1);
    world.Step();
    EXPECT_EQ(c.steps, 2);
    // One resumption per frame: 2 + 3 = 5.
    world.Step(3);
    EXPECT_EQ(c.steps, 5);
}

TEST_F(Routines, ScaledSecondsStandStillAtTimeScaleZeroWhileRealtimeRuns) {
    Counter scaled, real;
    engine::Time::SetTimeScale(0.0f);
    host->StartRoutine(WaitScaled(&scaled, 0.5f));
    host->StartRoutine(WaitReal(&real, 0.5f));
    // Forty frames add up to 2 s of real time, far beyond the 0.5 s wait, but to no game time at
    // all.
    world.Step(40, 0.05);  // two real seconds
    EXPECT_FALSE(scaled.finished);
    EXPECT_TRUE(real.finished);
    engine::Time::SetTimeScale(1.0f);
    // Nine frames give 0.45 s and the tenth reaches 0.5 s, so the frames at scale zero counted for
    // nothing.
    world.Step(9, 0.05);
    EXPECT_FALSE(scaled.finished) << "0.45 s of game time so far";
    world.Step(1, 0.05);
    EXPECT_TRUE(scaled.finished);
}

TEST_F(Routines, WaitTable) {
    struct Case {
        const char* name;
        std::function<engine::Routine(Counter*)> make;
        // Zero means the routine finishes inside StartRoutine, before any step.
        int framesUntilDone;  // frames of 0.1 s
    };
    const std::vector<Case> cases = {
        {"NextFrame",
         [](Counter* c) -> engine::Routine {
             co_await engine::NextFrame{};
             c->finished = true;
         },
         1},
        {"Frames3",
         [](Counter* c) -> engine::Routine {
             co_await engine::Frames{3};
             c->finished = true;
         },
         3},
        {"Frames0",
         [](Counter* c) -> engine::Routine {
             // Waiting for no frames does not delay the routine, unlike Seconds{0} below, which
             // still costs one frame.
             co_await engine::Frames{0};
             c->finished = true;
         },
         0},
        {"Seconds0.3",
         [](Counter* c) -> engine::Routine {
             co_await engine::Seconds{0.3f};
             c->finished = true;
         },
         3},
        {"Seconds0",
         [](Counter* c) -> engine::Routine {
             co_await engine::Seconds{0.0f};
             c->finished = true;
         },
         1},
        {"EndOfFrame",
         [](Counter* c) -> engine::Routine {
             co_await engine::EndOfFrame{};
             c->finished = true;
         },
         1},
        {"Until",
         [](Counter* c) -> engine::Routine {
             // Read while StartRoutine runs the body, before the first step, so the condition
             // first holds four frames later. The predicate takes its own copy of target.
             int target = engine::Time::frameCount() + 4;
             co_await engine::Until{[target] { return engine::Time::frameCount() >= target; }};
             c->finished = true;
         },
         4},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Counter c;
        auto* h = engine::GameObject::Create(tc.name)->AddComponent<Host>();
        h->StartRoutine(tc.make(&c));
        int frames = 0;
        // The cap keeps a wait that never ends from hanging the test; the longest expected one
        // takes 4 frames.
        while (!c.finished && frames < 20) {
            world.Step(1, 0.1);
            ++frames;
        }
        EXPECT_TRUE(c.finished);
        EXPECT_EQ(frames, tc.framesUntilDone);
        // The counter dies with this pass of the loop while the world keeps stepping, so a routine
        // that failed to finish must end with its host before it can write to it.
        engine::Destroy(h->gameObject());
    }
}

TEST_F(Routines, EndsWithItsHostDestroyedOrDeactivatedButNotWhenDisabled) {
    Counter destroyed, deactivated, disabled;
    auto* a = engine::GameObject::Create("a")->AddComponent<Host>();
    auto* b = engine::GameObject::Create("b")->AddComponent<Host>();
    auto* d = engine::GameObject::Create("d")->AddComponent<Host>();
    a->StartRoutine(Forever(&destroyed));
    b->StartRoutine(Forever(&deactivated));
    d->StartRoutine(Forever(&disabled));
    // Brings all three counts to 2: one from the start, one from this frame.
    world.Step();
    engine::Destroy(a->gameObject());
    b->gameObject()->SetActive(false);
    d->SetEnabled(false);
    // Only the disabled host's routine goes on: 2 + 5 = 7.
    world.Step(5);
    EXPECT_EQ(destroyed.steps, 2) << "a dying host runs no more routine steps";
    EXPECT_EQ(deactivated.steps, 2);
    EXPECT_EQ(disabled.steps, 7);
    b->gameObject()->SetActive(true);
    world.Step(2);
    EXPECT_EQ(deactivated.steps, 2) << "a deactivated host's routine is gone for good";
    // The one left belongs to the disabled host.
    EXPECT_EQ(world.engine().activeRoutineCount(), 1u);
}

TEST_F(Routines, StopRoutineAndStopAllFromInsideAndOutside) {
    Counter a, b;
    auto ha = host->StartRoutine(Forever(&a));
    host->StartRoutine(Forever(&b));
    world.Step();
    // Stopped at 2 steps, while the routine without a kept handle goes on to 3.
    host->StopRoutine(ha);
    world.Step();
    EXPECT_EQ(a.steps, 2);
    EXPECT_EQ(b.steps, 3);
    Counter self;
    // Host and counter are passed as parameters, not captured: the lambda is a temporary that is
    // gone after this statement, while parameters are copied into the coroutine frame and survive
    // until it resumes.
    host->StartRoutine([](Host* h, Counter* c) -> engine::Routine {
        co_await engine::NextFrame{};
        ++c->steps;
        // Called by a routine that is itself running: the body carries on to its next co_await and
        // is not resumed from there. The call also ends the routine still counting in b, hence no
        // active routines below.
        h->StopAllRoutines();
        co_await engine::NextFrame{};
        ++c->steps;  // never reached
    }(host, &self));
    world.Step(3);
    EXPECT_EQ(self.steps, 1);
    EXPECT_EQ(world.engine().activeRoutineCount(), 0u);
}

engine::Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await engine::Frames{2};
    log->push_back("child end");
}

engine::Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    // Child starts at once, within the same StartRoutine call, and its two-frame wait holds up the
    // parent too.
    co_await Child(log);
    log->push_back("parent after child");
    // A child that never waits costs no frame, so everything from "child end" to "parent end" is
    // logged in the same step.
    co_await [](std::vector<std::string>* l) -> engine::Routine {
        l->push_back("instant child");
        co_return;
    }(log);
    log->push_back("parent end");
}

TEST_F(Routines, AwaitingAnotherRoutineRunsItNested) {
    std::vector<std::string> log;
    host->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    world.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child",
                                             "instant child", "parent end"}));
    EXPECT_EQ(world.engine().activeRoutineCount(), 0u);
}

TEST_F(Routines, AThrowingRoutineIsLoggedAndEnds) {
    engine::LogCapture log;
    host->StartRoutine([]() -> engine::Routine {
        // Moves the throw out of StartRoutine and into a frame, where an escaping exception would
        // come out of Step and fail the test.
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }());
    world.Step(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(world.engine().activeRoutineCount(), 0u);
}

}  // namespace
