/*
 * Checks an event's listener list: call order, removal by token, changes made by a listener during
 * a call, and use from several threads at once.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/common/Event.h"

namespace {

TEST(EventTest, InvokesListenersInOrderAndRemovesByToken) {
    Vellum::Event<int> event;
    std::vector<int> calls;
    auto first = event.Add([&](int v) { calls.push_back(v); });
    event.Add([&](int v) { calls.push_back(v * 10); });
    // A null listener is not added and yields token 0.
    EXPECT_EQ(event.Add(nullptr), 0u);
    event.Invoke(2);
    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<int>{2, 20, 30}));
}

// The listener removes itself and adds another during the first Invoke. That round still works
// with the old list, so `added` stays 0; the second Invoke reaches only the new listener.
TEST(EventTest, ListenersChangedDuringInvokeApplyFromTheNextInvoke) {
    Vellum::Event<> event;
    int selfRemoving = 0, added = 0;
    Vellum::Event<>::Subscription self = 0;
    self = event.Add([&] {
        ++selfRemoving;
        event.Remove(self);
        event.Add([&] { ++added; });
    });
    event.Invoke();
    EXPECT_EQ(added, 0);
    event.Invoke();
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 1);
}

// Subscribing from many threads while the main thread invokes loses no subscription.
TEST(EventTest, SubscriptionFromManyThreadsWhileInvoking) {
    Vellum::Event<> event;
    std::atomic<int> calls{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                auto id = event.Add([&] { calls.fetch_add(1, std::memory_order_relaxed); });
                // Odd rounds remove their listener again, so each thread leaves 250 of its 500.
                if (i % 2) event.Remove(id);
            }
        });
    std::thread invoker([&] {
        while (!done.load()) event.Invoke();
    });
    // The subscribing threads are joined before the invoker is told to stop, so invocations
    // overlap with all the changes. Only after both have ended are the list and the counter steady
    // enough for exact checks.
    for (auto& t : threads) t.join();
    done = true;
    invoker.join();
    EXPECT_EQ(event.Count(), 8u * 250u);
    calls = 0;
    event.Invoke();
    EXPECT_EQ(calls.load(), 8 * 250);
}

}  // namespace
