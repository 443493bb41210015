#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform::analytics {

/// Holds a stand-in's start until a test opens it, and says whether the start succeeds: how a
/// test makes a service slow (not yet opened) or fail (opened with false).
class StartGate {
public:
    /// Lets the start finish, successfully or not. Any thread; later calls change nothing.
    void Open(bool succeed = true);
    /// Waits until opened or `stop` says to give up; the success flag, or nullopt when given up.
    std::optional<bool> Wait(const std::function<bool()>& stop);

    /// Wakes a Wait so it reads its stop condition again.
    void Poke();

private:
    std::mutex mutex;
    std::condition_variable opened;
    std::optional<bool> outcome;  // guarded by mutex
};

/// How a stand-in starts: after a delay on its own thread, failing if told; a gate, when given,
/// holds the start until a test opens it (its success flag and `fail` must both allow success).
struct StartDef {
    std::chrono::milliseconds delay{30};
    bool fail = false;
    std::shared_ptr<StartGate> gate;
};

/// A stand-in's own thread, as the real services have: runs posted work in order, each after its
/// delay. Work still waiting when the thread is destroyed is dropped, unrun.
class ServiceThread {
public:
    ServiceThread();
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    /// Runs `work` on the thread after `delay` (real time), after every earlier posted work.
    void Post(std::function<void()> work, std::chrono::milliseconds delay = {});
    /// Runs the start as `def` says, then `done(succeeded)` on the thread. Never calls done when the
    /// thread is destroyed first.
    void Start(const StartDef& def, std::function<void(bool succeeded)> done);
    /// Whether the thread is being destroyed (long waits of posted work check it).
    bool Stopping() const;

private:
    struct Work {
        std::chrono::steady_clock::time_point at;
        std::function<void()> run;
    };
    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::vector<Work> queue;                        // guarded by mutex, in posting order
    bool stopping = false;                          // guarded by mutex
    std::vector<std::shared_ptr<StartGate>> gates;  // guarded by mutex: poked when stopping
    std::thread thread;
};

}  // namespace platform::analytics
