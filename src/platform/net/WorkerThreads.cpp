/*
 * Runs each piece of work on a thread of its own and keeps a record until that thread is joined.
 */
#include "platform/net/WorkerThreads.h"

#include <utility>

namespace platform::net {

void WorkerThreads::Start(std::function<void()> work) {
    auto worker = std::make_unique<Worker>();
    // The thread keeps this pointer; the Worker sits on the heap, so its address holds when the
    // vector grows or is swapped.
    Worker* raw = worker.get();
    std::lock_guard lock(mutex);
    std::erase_if(workers, [](const std::unique_ptr<Worker>& w) {
        if (!w->finished.load()) return false;
        // `finished` is the thread's last act, so this join hardly waits although the lock is
        // held.
        w->thread.join();
        return true;
    });
    // Started under the lock, so JoinAll cannot miss a thread that is being made.
    raw->thread = std::thread([raw, work = std::move(work)] {
        work();
        raw->finished.store(true);
    });
    workers.push_back(std::move(worker));
}

void WorkerThreads::JoinAll() {
    std::vector<std::unique_ptr<Worker>> running;
    {
        std::lock_guard lock(mutex);
        running.swap(workers);
    }
    for (auto& w : running)
        if (w->thread.joinable()) w->thread.join();
}

}  // namespace platform::net
