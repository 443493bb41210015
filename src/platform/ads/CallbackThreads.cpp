/*
 * Runs callbacks on a fixed set of worker threads, each with its own queue, lock and wake signal.
 * Post appends to one lane, and that lane's Run loop takes callbacks off the front one at a time,
 * so order holds within a lane but not between lanes.
 */
#include "platform/ads/CallbackThreads.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace platform::ads {

CallbackThreads::CallbackThreads(int count) {
    // At least one lane must exist, since Post takes its index modulo the lane count.
    if (count < 1) count = 1;
    for (int i = 0; i < count; ++i) {
        auto lane = std::make_unique<Lane>();
        // The thread keeps this reference; the Lane is on the heap, so it stays valid when the
        // vector grows.
        Lane& ref = *lane;
        lane->thread = std::thread([&ref] { Run(ref); });
        lanes.push_back(std::move(lane));
    }
}

CallbackThreads::~CallbackThreads() {
    // Every lane is told to stop before the first join, so they empty their queues side by side.
    for (auto& lane : lanes) {
        std::lock_guard lock(lane->mutex);
        lane->stopping = true;
        lane->wake.notify_all();
    }
    for (auto& lane : lanes)
        if (lane->thread.joinable()) lane->thread.join();
}

void CallbackThreads::Post(int index, std::vector<Callback> batch) {
    if (batch.empty()) return;
    // With 3 lanes, index 5 lands on lane 2.
    Lane& lane = *lanes[static_cast<std::size_t>(index) % lanes.size()];
    std::lock_guard lock(lane.mutex);
    for (auto& callback : batch)
        if (callback) lane.queue.push_back(std::move(callback));
    lane.wake.notify_one();
}

void CallbackThreads::Drain() {
    std::mutex doneMutex;
    std::condition_variable doneWake;
    std::size_t left = lanes.size();
    // A marker queued behind each lane's earlier work counts down when reached.
    for (std::size_t i = 0; i < lanes.size(); ++i)
        Post(static_cast<int>(i), {[&] {
                 // Notifying under the lock keeps Drain from returning, and destroying these
                 // locals, while a lane still uses them.
                 std::lock_guard lock(doneMutex);
                 --left;
                 doneWake.notify_all();
             }});
    std::unique_lock lock(doneMutex);
    doneWake.wait(lock, [&] { return left == 0; });
}

void CallbackThreads::Run(Lane& lane) {
    for (;;) {
        Callback next;
        {
            std::unique_lock lock(lane.mutex);
            lane.wake.wait(lock, [&] { return lane.stopping || !lane.queue.empty(); });
            // What was handed over before the stop still runs: every request gets its answer.
            if (lane.queue.empty()) return;
            // Taken out under the lock but run after its release, so a callback can Post to its
            // own lane.
            next = std::move(lane.queue.front());
            lane.queue.pop_front();
        }
        try {
            next();
        } catch (const std::exception& e) {
            // A listener that throws must not take the SDK's thread (and every later answer) down.
            engine::Log::Error(std::string("StandInAdNetwork: a listener threw: ") + e.what());
        }
    }
}

}  // namespace platform::ads
