#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::ads {

/// The threads an outside SDK calls its listeners on: each runs the batches handed to it in the
/// order they came. Destruction runs what is still queued, then joins.
class CallbackThreads {
public:
    using Callback = std::function<void()>;
    explicit CallbackThreads(int count);
    ~CallbackThreads();
    CallbackThreads(const CallbackThreads&) = delete;
    CallbackThreads& operator=(const CallbackThreads&) = delete;

    /// Any thread: the callbacks run one after another on thread `index` (modulo the count).
    void Post(int index, std::vector<Callback> batch);
    int count() const { return static_cast<int>(lanes.size()); }
    /// Blocks until every callback posted before the call has run. Not from a callback thread.
    void Drain();

private:
    struct Lane {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Callback> queue;  // guarded by mutex
        bool stopping = false;       // guarded by mutex
        std::thread thread;
    };
    static void Run(Lane& lane);
    std::vector<std::unique_ptr<Lane>> lanes;
};

}  // namespace platform::ads
