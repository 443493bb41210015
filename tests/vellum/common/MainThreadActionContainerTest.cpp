/*
 * Checks that actions and routines handed to the container run on the thread that owns it, in the
 * right frame phase, and that neither a failure nor a scene load loses them. Most tests call
 * Instance() first, on the test's own thread, which makes that thread the main one. They then
 * queue work, directly or from a worker, and call world.Step() to run a frame that drains the
 * queues. The second fixture adds a loadable scene, so that the container can be followed across
 * reloads. Queued lambdas often refer to the test's locals, so those must be drained before the
 * test returns.
 */
#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "vellum/common/MainThreadActionContainer.h"

namespace {

using Vellum::MainThreadActionContainer;

class MainThreadActionContainerTest : public ::testing::Test {
protected:
    // Declared before the world, so it is destroyed after it and still captures what is logged
    // while the world is torn down.
    engine::LogCapture log{engine::LogLevel::Debug};
    engine::testing::World world;
};

TEST_F(MainThreadActionContainerTest, NoThreadIsMainBeforeTheContainerIsSetUp) {
    // This is the thread that becomes main a few lines below, so being main comes from setting up
    // the container and not from being the first thread of the process.
    EXPECT_FALSE(MainThreadActionContainer::IsInMainThread());
    bool ran = false;
    MainThreadActionContainer::AddActionOnUpdate([&] { ran = true; }, true);
    EXPECT_FALSE(ran) << "asked to run at once too early: queued";

    MainThreadActionContainer::Instance();
    EXPECT_TRUE(MainThreadActionContainer::IsInMainThread());
    world.Step();
    EXPECT_TRUE(ran) << "queued before the container existed and still run";
}

TEST_F(MainThreadActionContainerTest, MainThreadChoosesBetweenNowAndNextUpdate) {
    MainThreadActionContainer::Instance();
    struct Case {
        // The flag asks for an immediate run, which is granted on the main thread only;
        // ranBeforeReturn is what the local must read straight after the call, before a frame has
        // run.
        bool invokesIfInMainThread;
        bool ranBeforeReturn;
    };
    for (const Case c : std::vector<Case>{{true, true}, {false, false}}) {
        SCOPED_TRACE(c.invokesIfInMainThread);
        bool ran = false;
        MainThreadActionContainer::AddActionOnUpdate([&] { ran = true; }, c.invokesIfInMainThread);
        EXPECT_EQ(ran, c.ranBeforeReturn);
        world.Step();
        EXPECT_TRUE(ran);
    }
}

TEST_F(MainThreadActionContainerTest, BackgroundActionsRunInOrderOnTheMainThreadAtTheNextUpdate) {
    MainThreadActionContainer::Instance();
    // A frame passes before anything is queued, so the step checked below is an ordinary one and
    // not the container's first.
    world.Step();
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        // The flag is true, yet a worker is not the main thread, so both actions are queued and
        // the flag changes nothing here.
        for (int i : {1, 2})
            MainThreadActionContainer::AddActionOnUpdate(
                [&, i] {
                    order.push_back(i);
                    threads.push_back(std::this_thread::get_id());
                },
                true);
    });
    // Joining first means both actions are queued before the frame runs, and it lets this thread
    // read the vectors without a race.
    worker.join();
    EXPECT_TRUE(order.empty());
    world.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(MainThreadActionContainerTest, ActionsQueuedWhileRunningWaitForTheNextFrame) {
    MainThreadActionContainer::Instance();
    std::vector<std::string> ran;
    // The batch is settled before it runs: the first step yields only "outer", and "inner" waits
    // for the second. An action that queues itself again therefore cannot hold up a frame for
    // ever.
    MainThreadActionContainer::AddActionOnUpdate([&] {
        ran.push_back("outer");
        // Capturing through the outer lambda's reference binds to the test's own vector, so the
        // inner action stays valid after the outer one has been destroyed.
        MainThreadActionContainer::AddActionOnUpdate([&] { ran.push_back("inner"); });
    });
    world.Step();
    EXPECT_EQ(ran, std::vector<std::string>{"outer"});
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadActionContainerTest, AFailingActionIsLoggedAndTheRestOfTheBatchStillRuns) {
    MainThreadActionContainer::Instance();
    std::vector<int> ran;
    MainThreadActionContainer::AddActionOnUpdate([&] { ran.push_back(1); });
    // The throwing action sits between two good ones, so the result 1, 3 shows that the batch goes
    // on past it, and the log keeps the exception's text.
    MainThreadActionContainer::AddActionOnUpdate([] { throw std::runtime_error("boom"); });
    MainThreadActionContainer::AddActionOnUpdate([&] { ran.push_back(3); });
    EXPECT_NO_THROW(world.Step());
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(MainThreadActionContainerTest, EachQueueRunsInItsFramePhase) {
    struct Recorder : engine::Component {
        // Both overrides use this without a null check, so it has to be set before the first frame
        // runs.
        std::vector<std::string>* order = nullptr;
        void Update() override { order->push_back("update"); }
        void LateUpdate() override { order->push_back("late update"); }
    };
    std::vector<std::string> order;
    MainThreadActionContainer::Instance();
    engine::GameObject::Create("recorder")->AddComponent<Recorder>()->order = &order;
    world.Step(1, 0.0);
    // Drops what the recorder wrote in the first frame, so the count below covers a single frame.
    order.clear();
    // The late action is queued first although it must run last, so the expected order cannot come
    // from the order of these calls.
    MainThreadActionContainer::AddActionOnLateUpdate([&] { order.push_back("late queue"); });
    MainThreadActionContainer::AddActionOnFixedUpdate([&] { order.push_back("fixed queue"); });
    MainThreadActionContainer::AddActionOnUpdate([&] { order.push_back("update queue"); });
    world.Step(1, 0.02);
    // Five entries are the three queued actions plus the recorder's own two calls. The assertion
    // stops the test here, because front() needs a vector that is not empty.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order.front(), "fixed queue");
    // Gives the index of the first whole-string match, so "update" does not match "update queue".
    // A string that is absent gives the size, 5, which fails as the left side of the comparisons
    // below.
    auto at = [&](const char* s) { return std::find(order.begin(), order.end(), s) - order.begin(); };
    EXPECT_LT(at("update queue"), at("late queue"));
    EXPECT_LT(at("update"), at("late queue"));
}

TEST_F(MainThreadActionContainerTest, RoutinesStartOnTheContainer) {
    auto* container = MainThreadActionContainer::Instance();
    int steps = 0;
    // The counter is a parameter and not a capture: a coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object. The reference still needs the test's local
    // to outlive the routine.
    auto routine = [](int& steps) -> engine::Routine {
        ++steps;
        co_await engine::NextFrame{};
        ++steps;
    };
    MainThreadActionContainer::AddActionOnUpdate(routine(steps), true);
    EXPECT_EQ(steps, 1) << "started at once on the main thread";
    std::thread([&] { MainThreadActionContainer::AddActionOnUpdate(routine(steps), true); }).join();
    world.Step();
    // The first routine had counted 1; this frame resumes it and starts the one queued by the
    // worker, in all 3. The next frame resumes the second and gives 4.
    EXPECT_EQ(steps, 3);
    world.Step();
    EXPECT_EQ(steps, 4);
    // Both routines have finished by now, so the container goes with nothing left to resume, and
    // one more frame runs after that.
    engine::Destroy(container->gameObject());
    world.Step();
}

// A scene of its own that builds no container: whatever makes one is the container's doing.
class MainThreadActionContainerAcrossScenes : public MainThreadActionContainerTest {
protected:
    void SetUp() override {
        MainThreadActionContainerTest::SetUp();
        world.engine().RegisterScene("Level", [] { engine::GameObject::Create("level"); });
    }
    // Loads "Level" at the end of a frame, as a level reload does.
    void Reload() {
        world.engine().LoadScene("Level");
        world.Step();
    }
    // Queues from a worker thread and steps frames (at most 120) until the action ran on this one.
    int RunsOfAnActionQueuedFromAWorker() {
        // Shared: an action that never ran stays queued past this call.
        auto runs = std::make_shared<std::atomic<int>>(0);
        // Starts true and can only be cleared, so one run on a wrong thread is remembered whatever
        // later runs do.
        auto ranOnMain = std::make_shared<std::atomic<bool>>(true);
        const std::thread::id main = std::this_thread::get_id();
        std::thread([&] {
            MainThreadActionContainer::AddActionOnUpdate(
                [runs, ranOnMain, main] {
                    if (std::this_thread::get_id() != main) ranOnMain->store(false);
                    runs->fetch_add(1);
                },
                true);
        }).join();
        // If the action never runs, the wait ends after 120 frames and the method returns 0. The
        // thread check then passes with nothing to judge, so callers must compare the result with
        // 1.
        world.StepUntil([&] { return runs->load() > 0; }, 120);
        world.Step(3);  // a second run would show here
        EXPECT_TRUE(ranOnMain->load());
        return runs->load();
    }
};

TEST_F(MainThreadActionContainerAcrossScenes, WorkQueuedAfterSceneLoadsStillRuns) {
    world.engine().LoadSceneImmediately("Level");
    MainThreadActionContainer::Instance();
    world.Step();
    EXPECT_EQ(RunsOfAnActionQueuedFromAWorker(), 1) << "first scene";
    for (int reload = 1; reload <= 3; ++reload) {
        SCOPED_TRACE("reload " + std::to_string(reload));
        // Instance() is not called again in this loop, so a container found after a reload does
        // not come from the test asking for one.
        Reload();
        EXPECT_EQ(RunsOfAnActionQueuedFromAWorker(), 1);
        EXPECT_TRUE(MainThreadActionContainer::IsInstantiated()) << "a container in the reloaded scene";
    }
}

TEST_F(MainThreadActionContainerAcrossScenes, WorkQueuedBeforeAnyContainerWaitsForTheFirst) {
    std::atomic<int> runs{0};
    std::thread([&] { MainThreadActionContainer::AddActionOnUpdate([&] { runs.fetch_add(1); }, true); }).join();
    world.engine().LoadSceneImmediately("Level");
    // Ten frames, so that the zero below means waiting for a container and not a delay of a frame
    // or two.
    world.Step(10);
    EXPECT_EQ(runs.load(), 0) << "no container was asked for: the action waits, and no worker made one";
    EXPECT_FALSE(MainThreadActionContainer::IsInstantiated());
    MainThreadActionContainer::Instance();  // what the game's start-up does
    world.Step();
    EXPECT_EQ(runs.load(), 1);
}

// Eight producers while frames run: nothing lost, nothing doubled, each producer's order kept.
TEST_F(MainThreadActionContainerTest, StressEightThreadsKeepEveryActionAndItsOrder) {
    constexpr int Threads = 8;
    constexpr int PerThread = 10'000;
    MainThreadActionContainer::Instance();
    // One vector for each producer, written only by actions on the main thread, so no lock is
    // needed.
    std::vector<std::vector<int>> received(Threads);
    std::atomic<int> producersDone{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < Threads; ++t)
        producers.emplace_back([&, t] {
            // The thread number and the counter are copied into the action, since the loop has
            // moved on by the time it runs.
            for (int i = 0; i < PerThread; ++i)
                MainThreadActionContainer::AddActionOnUpdate([&received, t, i] { received[t].push_back(i); }, true);
            producersDone.fetch_add(1);
        });

    auto total = [&] {
        std::size_t n = 0;
        for (const auto& r : received) n += r.size();
        return n;
    };
    int frames = 0;
    // Ends once all producers are done and 8 x 10,000 = 80,000 actions have arrived. The frame
    // limit turns a lost action into a failed size check instead of an endless loop.
    while ((producersDone.load() < Threads || total() < std::size_t(Threads) * PerThread) && frames < 200000) {
        world.Step();
        ++frames;
    }
    for (auto& p : producers) p.join();
    // One more frame after the join, so that an action run twice would push a size above 10,000.
    world.Step();

    for (int t = 0; t < Threads; ++t) {
        // Checked before the loop below, which indexes up to PerThread - 1.
        ASSERT_EQ(received[t].size(), std::size_t(PerThread)) << "thread " << t;
        for (int i = 0; i < PerThread; ++i) ASSERT_EQ(received[t][i], i) << "thread " << t;
    }
}

}  // namespace
