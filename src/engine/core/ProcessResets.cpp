/*
 * Keeps a mutex-guarded list of named callbacks and runs them on request. Entries are only ever
 * appended, so each later RunAll repeats every earlier reset. A reset that throws a std::exception
 * is logged by name and the loop goes on.
 */
#include "engine/core/ProcessResets.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
};

// Built on first use, so a static elsewhere can register during its own initialization, whatever
// the order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void ProcessResets::Register(std::string name, std::function<void()> reset) {
    // An empty function is dropped here, since calling it in RunAll would throw
    // std::bad_function_call.
    if (!reset) return;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.entries.push_back({std::move(name), std::move(reset)});
}

void ProcessResets::RunAll() {
    // Run outside the lock: a reset may make a static that registers for the first time.
    std::vector<Entry> entries;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        // Copied, not moved: the entries must stay registered for the next call.
        entries = r.entries;
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        try {
            it->reset();
        } catch (const std::exception& e) {
            Log::Error("ProcessResets: the reset of " + it->name + " failed: " + e.what());
        }
    }
}

ProcessReset::ProcessReset(std::string name, std::function<void()> reset) {
    ProcessResets::Register(std::move(name), std::move(reset));
}

}  // namespace engine
