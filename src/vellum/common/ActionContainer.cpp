#include "vellum/common/ActionContainer.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Vellum {

void ActionContainer::Add(Action action) {
    if (!action) return;
    std::lock_guard guard(lock);
    actions.push_back(std::move(action));
    hasActions.store(true, std::memory_order_seq_cst);
}

void ActionContainer::Invoke() {
    // The common case, nothing queued, costs one atomic read and no lock.
    if (!hasActions.load(std::memory_order_seq_cst)) return;
    copied.clear();
    {
        std::lock_guard guard(lock);
        copied.swap(actions);
        hasActions.store(false, std::memory_order_seq_cst);
    }
    // Each action was handed over by someone who expects it to run; one failing must not
    // silently drop the others queued behind it.
    for (auto& action : copied) {
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("MainThreadActionContainer: an action failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("MainThreadActionContainer: an action failed with an unknown error.");
        }
    }
    copied.clear();
}

void ActionContainer::Clear() {
    std::lock_guard guard(lock);
    actions.clear();
    hasActions.store(false, std::memory_order_seq_cst);
}

}  // namespace Vellum
