/*
 * Runs posted work one piece at a time on a thread of its own, and lets a start be held until a
 * gate is opened. Start registers the gate and posts work that waits on it, then reports the
 * result through done. Destruction sets stopping, wakes both the queue and the gates, and joins;
 * work still queued is dropped.
 */
#include "platform/analytics/ServiceThread.h"

#include <utility>

namespace platform::analytics {

void StartGate::Open(bool succeed) {
    {
        std::lock_guard lock(mutex);
        // The first outcome stands; later calls only notify again.
        if (!outcome) outcome = succeed;
    }
    opened.notify_all();
}

std::optional<bool> StartGate::Wait(const std::function<bool()>& stop) {
    std::unique_lock lock(mutex);
    // The stop function is called with the gate's mutex held. An outcome already set is returned
    // even when stopping; an empty result means stopped unopened.
    opened.wait(lock, [&] { return outcome.has_value() || stop(); });
    return outcome;
}

// Taking the mutex for a moment keeps the notification from falling between a waiter's check of
// stop and its sleep, where it would be lost.
void StartGate::Poke() {
    { std::lock_guard lock(mutex); }
    opened.notify_all();
}

ServiceThread::ServiceThread() : thread([this] { Run(); }) {}

ServiceThread::~ServiceThread() {
    std::vector<std::shared_ptr<StartGate>> waiting;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        waiting = gates;
    }
    wake.notify_all();
    // Poked after the thread's mutex is released: a waiter holds the gate's mutex while Stopping
    // takes this one, so the opposite order could deadlock.
    for (auto& gate : waiting) gate->Poke();
    thread.join();
}

void ServiceThread::Post(std::function<void()> work, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mutex);
        queue.push_back({std::chrono::steady_clock::now() + delay, std::move(work)});
    }
    wake.notify_all();
}

void ServiceThread::Start(const StartDef& def, std::function<void(bool)> done) {
    if (def.gate) {
        std::lock_guard lock(mutex);
        gates.push_back(def.gate);
    }
    Post(
        [this, gate = def.gate, fail = def.fail, done = std::move(done)] {
            bool ok = !fail;
            if (gate) {
                const std::optional<bool> opened = gate->Wait([this] { return Stopping(); });
                // Stopped before the gate opened: done is not called at all, not even with false.
                if (!opened) return;
                ok = ok && *opened;
            }
            if (done) done(ok);
        },
        def.delay);
}

bool ServiceThread::Stopping() const {
    std::lock_guard lock(mutex);
    return stopping;
}

void ServiceThread::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        if (stopping) return;
        if (queue.empty()) {
            wake.wait(lock);
            continue;
        }
        // In posting order: a later short delay never overtakes an earlier long one.
        const auto at = queue.front().at;
        // If 100 ms is posted and then 10 ms, the second runs after the first, at about 100 ms.
        if (std::chrono::steady_clock::now() < at) {
            wake.wait_until(lock, at);
            continue;
        }
        // Taken off the queue and run unlocked, so that the work can call Post or Stopping, which
        // lock the same mutex.
        std::function<void()> run = std::move(queue.front().run);
        queue.erase(queue.begin());
        lock.unlock();
        run();
        lock.lock();
    }
}

}  // namespace platform::analytics
