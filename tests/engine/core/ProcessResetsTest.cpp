#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"

namespace engine {
namespace {

// A static of the kind the code keeps: made on first use, registering its reset beside it. The
// reset counts its runs so a test can tell whether, and how often, it was registered.
struct Late {
    int value = 0;
    int resets = 0;
};
Late& LateStatic() {
    static Late late;
    static const ProcessReset reset("test: late static", [] {
        late.value = 0;
        ++late.resets;
    });
    return late;
}

TEST(ProcessResets, AStaticFirstUsedAfterEarlierRunsIsResetByTheNextAndRegisteredOnce) {
    ProcessResets::RunAll();  // the registry has run before this static exists
    for (int use = 0; use < 3; ++use) LateStatic().value = 7;
    const int before = LateStatic().resets;
    ProcessResets::RunAll();
    EXPECT_EQ(LateStatic().value, 0);
    EXPECT_EQ(LateStatic().resets, before + 1) << "one registration however often it is used";
}

// What was registered later may refer to what was registered before it, so it goes first.
TEST(ProcessResets, TheNewestRegistrationRunsFirst) {
    static std::vector<std::string> journal;
    static bool registered = false;
    if (!registered) {
        registered = true;
        ProcessResets::Register("test: older", [] { journal.push_back("older"); });
        ProcessResets::Register("test: newer", [] { journal.push_back("newer"); });
    }
    journal.clear();
    ProcessResets::RunAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"newer", "older"}));
}

// One reset that throws must not leave the rest of the process as the last test left it.
TEST(ProcessResets, AFailingResetIsLoggedByNameAndTheOthersStillRun) {
    static bool failing = false;
    static int ranAfter = 0;
    static bool registered = false;
    if (!registered) {
        registered = true;
        ProcessResets::Register("test: runs after the failing one", [] { ++ranAfter; });
        ProcessResets::Register("test: failing reset", [] {
            if (failing) throw std::runtime_error("disk on fire");
        });
    }
    LogCapture log(LogLevel::Debug);
    const int before = ranAfter;
    failing = true;
    ProcessResets::RunAll();
    failing = false;
    EXPECT_EQ(ranAfter, before + 1);
    EXPECT_TRUE(log.Contains("the reset of test: failing reset failed: disk on fire"));
}

// Statics are first made on worker threads too (a save that reports its health from one).
TEST(ProcessResets, RegistrationsFromManyThreadsWhileRunningAreAllKept) {
    constexpr int kThreads = 8, kEach = 50;
    auto runs = std::make_shared<std::atomic<int>>(0);  // this run's registrations only
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&go, runs, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i)
                ProcessResets::Register("test: thread " + std::to_string(t), [runs] { runs->fetch_add(1); });
        });
    go.store(true);
    for (int i = 0; i < 20; ++i) ProcessResets::RunAll();
    for (auto& thread : threads) thread.join();
    runs->store(0);
    ProcessResets::RunAll();
    EXPECT_EQ(runs->load(), kThreads * kEach);
}

}  // namespace
}  // namespace engine
