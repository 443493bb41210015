/*
 * Decides whether work runs now or later. CallerContext remembers whether it was captured on the
 * main thread and posts work accordingly; ActivationWait tests a condition once and, if it does
 * not hold yet, leaves the polling to a job on the application-status object.
 */
#include "vellum/analytics/services/ActivationWait.h"

#include <utility>

#include "engine/core/Log.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/BehaviourExtensions.h"
#include "vellum/common/MainThreadActionContainer.h"

namespace Vellum::Analytics {

CallerContext CallerContext::Capture() {
    CallerContext context;
    context.mainThread = MainThreadActionContainer::IsInMainThread();
    return context;
}

void CallerContext::Post(std::function<void()> action) const {
    if (!action) return;
    // The choice depends on where the context was captured, not on the thread calling Post, so
    // work from a main-thread context is queued even when posted from the main thread.
    if (mainThread) MainThreadActionContainer::AddActionOnUpdate(std::move(action), false);
    else action();
}

namespace {
engine::Component* Host() {
    auto* detector = ApplicationStatusDetector::Instance();
    if (!detector) engine::Log::Warning("ActivationWait: no application-status object: the work waits for nothing");
    return detector;
}
}  // namespace

void ActivationWait::Until(std::function<bool()> isActive, std::function<void()> action) {
    if (isActive && isActive()) {
        if (action) action();
        return;
    }
    BehaviourExtensions::DoAfterFlagActivated(Host(), std::move(isActive), std::move(action));
}

void ActivationWait::Until(std::function<bool()> isActive, std::function<void(bool)> action, float timeoutSeconds) {
    // An already active service gets action(true) before Until returns, whatever the timeout, even
    // 0.
    if (isActive && isActive()) {
        if (action) action(true);
        return;
    }
    BehaviourExtensions::DoAfterFlagActivated(Host(), std::move(isActive), std::move(action), timeoutSeconds);
}

}  // namespace Vellum::Analytics
