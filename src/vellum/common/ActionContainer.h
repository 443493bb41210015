#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace Vellum {

/// One frame phase's queue of actions handed over from any thread and run on the main thread.
class ActionContainer {
public:
    using Action = std::function<void()>;

    /// Queues an action from any thread; an empty action is ignored.
    void Add(Action action);
    /// Main thread: runs what was queued before this call, in the order added. Actions queued
    /// meanwhile (by these actions too) wait for the next call. An action that throws is logged
    /// and the rest of the batch still runs.
    void Invoke();
    /// Drops everything queued, unrun. Tests only.
    void Clear();
    /// Whether anything waits (a hint: another thread may add at any moment).
    bool HasActions() const { return hasActions.load(std::memory_order_seq_cst); }

private:
    std::atomic<bool> hasActions{false};
    std::mutex lock;
    std::vector<Action> actions;  // guarded by lock
    std::vector<Action> copied;   // main thread only
};

}  // namespace Vellum
