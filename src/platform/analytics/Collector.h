#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/analytics/CollectorTransport.h"
#include "platform/analytics/Outbox.h"
#include "platform/analytics/StandInDef.h"

namespace platform::analytics {

/// How the collector waits between attempts; tests shorten the waits and note them.
class CollectorClock {
public:
    virtual ~CollectorClock() = default;
    /// Waits `delay`, or less when `wake` is notified and `stop()` turns true.
    virtual void WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                         std::chrono::milliseconds delay, const std::function<bool()>& stop) = 0;
};

/// Real time.
class RealCollectorClock : public CollectorClock {
public:
    void WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, std::chrono::milliseconds delay,
                 const std::function<bool()>& stop) override {
        wake.wait_for(lock, delay, stop);
    }
};

/// Uploads every recorded line to a collector address in batches, from a thread of its own. Lines
/// wait in an outbox file until a batch holding them is answered with a 2xx, so none is lost while
/// the network or the collector is down (restarts included), and none is posted again once
/// acknowledged. Failed attempts are retried after 1 s, doubling up to 5 minutes.
class Collector {
public:
    /// Everything the collector is built from.
    struct Def {
        std::string url;                                ///< http:// or https://
        std::string outboxPath;                         ///< the outbox file, in the data folder
        std::shared_ptr<CollectorTransport> transport;  ///< empty: libcurl
        std::shared_ptr<CollectorClock> clock;          ///< empty: real time
        RandomSource random;                            ///< entry ids; empty: SystemRandom()
        std::size_t batchLines = 100;
        std::chrono::milliseconds requestTimeout{15000};
    };
    /// Reads the outbox the last run left (a damaged one is moved aside, its readable lines kept)
    /// and starts sending it at once.
    explicit Collector(Def def);
    /// Stops the thread; a post under way is abandoned and its lines stay in the outbox.
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    /// Puts one recorded line in the outbox (appended to its file at once) for the next batch. A
    /// line that is no JSON object on one line, or a service that names no file, is refused.
    void Add(std::string_view service, const std::string& line);
    /// Waits until the outbox is empty; false when `timeout` (real time) passed first.
    bool WaitUntilEmpty(std::chrono::milliseconds timeout);
    /// Lines in the outbox.
    std::size_t Pending() const;

    /// Whether the address is one the collector posts to: http:// or https:// and a host.
    static bool IsCollectorUrl(std::string_view url);
    /// The wait after `failures` failed attempts in a row (1 or more): 1 s, doubled each time, at most 5 min.
    static std::chrono::milliseconds BackoffDelay(int failures);

private:
    void Load();
    void Run();
    // Writes the outbox file from `entries`; the caller holds the mutex.
    void Rewrite();
    // Appends one line to the outbox file; the caller holds the mutex.
    void Append(const OutboxEntry& entry);

    Def def;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable emptied;
    std::vector<OutboxEntry> entries;  // guarded by mutex, oldest first
    int appendFd = -1;                 // guarded by mutex: the outbox file, opened for appending
    bool warnedWrite = false;          // guarded by mutex
    std::atomic<bool> stopping{false};
    std::thread thread;  // last: starts once everything above exists
};

}  // namespace platform::analytics
