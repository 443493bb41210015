#pragma once
#include <functional>

namespace Vellum::Analytics {

/// The thread a caller registered work from: the main thread, or none the framework knows.
class CallerContext {
public:
    /// The calling thread's context.
    static CallerContext Capture();
    /// On the main thread's context: queued for its next update (from any thread). Without a
    /// context: run here and now.
    void Post(std::function<void()> action) const;
    bool IsMainThread() const { return mainThread; }

private:
    bool mainThread = false;
};

/// Work that waits for a service's start: run at once when isActive already holds, otherwise
/// checked each frame by a job on the application-status object.
class ActivationWait {
public:
    static void Until(std::function<bool()> isActive, std::function<void()> action);
    /// action(true) once active; action(false) when timeoutSeconds of game time passed first.
    static void Until(std::function<bool()> isActive, std::function<void(bool)> action, float timeoutSeconds);
};

}  // namespace Vellum::Analytics
