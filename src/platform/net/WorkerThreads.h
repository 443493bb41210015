#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::net {

/// Threads that each run one piece of work (a download, a fetch): those that finished are joined
/// when the next one starts, the rest by JoinAll, which their owner calls once it has told them
/// to return soon.
class WorkerThreads {
public:
    WorkerThreads() = default;
    ~WorkerThreads() { JoinAll(); }
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    void Start(std::function<void()> work);
    /// Waits for every thread started so far.
    void JoinAll();

private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> finished{false};
    };
    std::mutex mutex;
    std::vector<std::unique_ptr<Worker>> workers;  // guarded by mutex
};

}  // namespace platform::net
