#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/CallbackThreads.h"
#include "platform/ads/RequestLedger.h"
#include "platform/ads/StandInAdNetworkSettings.h"

namespace platform::ads {

/// The shared insides of the stand-in ad services: their settings, their seeded draws, a timeline
/// of answers measured on the engine's real-time clock, and the threads their callbacks arrive on.
///
/// Time is never waited out on a worker thread: a request puts a step on the timeline, a tick on
/// the main thread (after every LateUpdate of the current engine) runs the steps that are due,
/// and those hand their callbacks to the callback threads. So a fast-forwarded run (autoplay, a
/// test's manual clock) meets the latencies in the same frames a player would.
class StandInAdNetwork : public std::enable_shared_from_this<StandInAdNetwork> {
public:
    using Step = std::function<void()>;
    using Callback = std::function<void()>;

    /// Made through std::make_shared (the engine's frame hook holds it weakly).
    explicit StandInAdNetwork(StandInAdNetworkSettings settings);
    ~StandInAdNetwork();
    StandInAdNetwork(const StandInAdNetwork&) = delete;
    StandInAdNetwork& operator=(const StandInAdNetwork&) = delete;

    const StandInAdNetworkSettings& settings() const { return settings_; }

    /// Any thread: `step` runs on the main thread at the first tick at least `seconds` of real
    /// time after the tick before the one that first sees it (the start of the frame it was asked
    /// in). Returns an id for Cancel.
    std::uint64_t After(double seconds, Step step);
    /// Any thread: a step not yet run never runs.
    void Cancel(std::uint64_t id);
    /// Main thread: runs the steps due at `now` (seconds of the engine's real time), earliest first.
    /// With answersWithinFrame it then waits until every callback handed over so far has run.
    /// Steps added meanwhile wait for a later tick.
    void Tick(double now);
    /// The time of the last tick (seconds of real time); main thread.
    double Now() const;
    /// Ticks after every LateUpdate of the engine current now. Only the thread that made the
    /// network may attach (elsewhere a no-op), and only once per engine; a later engine is
    /// attached by the next call from that thread.
    void AttachToCurrentEngine();

    /// Any thread: hands callbacks over to the callback threads: in this order to the first one,
    /// or (randomCallbackThreads) shuffled, each to a thread drawn at random. With
    /// answersWithinFrame, a call from the main thread returns once the batch has run.
    void Deliver(std::vector<Callback> batch);
    /// Blocks until every callback handed over so far has run (tests; never from a callback).
    void WaitForCallbacks() { threads_.Drain(); }
    /// The requests the services took and the answers they gave (a run's closing line).
    RequestLedger& requests() { return requests_; }

    /// Draws, safe from any thread.
    bool Chance(double probability);
    double Draw(const Latency& latency);
    /// A network of the price table by its weights.
    NetworkPrice PickNetwork();
    std::uint64_t NextSerial();

    /// Whether the platform's reachability query says the device is online.
    static bool IsOnline();

private:
    struct Entry {
        std::uint64_t id = 0;
        double delay = 0;
        double due = -1;  // < 0 until a tick has seen it
        Step step;
    };
    StandInAdNetworkSettings settings_;
    std::thread::id ownerThread_;

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;  // guarded by mutex_
    std::uint64_t nextId_ = 1;    // guarded by mutex_
    double now_ = 0;              // guarded by mutex_
    bool ticked_ = false;         // guarded by mutex_; whether now_ has been read from a clock
    std::mt19937_64 random_;      // guarded by mutex_

    RequestLedger requests_;  // before threads_: the answers still queued at the end count in it
    CallbackThreads threads_;
};

}  // namespace platform::ads
