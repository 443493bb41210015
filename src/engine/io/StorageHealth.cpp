/*
 * Keeps one process-wide record of paths with storage trouble, so that repeated trouble is logged
 * once. The static methods share a single mutex-guarded state. A failed write adds its path and a
 * later success removes it, while a path that could not be read stays listed until the reset.
 */
#include "engine/io/StorageHealth.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"

namespace engine {
namespace {

struct HealthState {
    std::mutex mutex;
    std::vector<std::string> failingWrites;
    std::set<std::string> unavailableReads;
};

HealthState& State() {
    static HealthState state;
    // Initialised once, on the first call to State(), and after state, so it is destroyed before
    // it.
    static const ProcessReset reset("StorageHealth", [] { StorageHealth::ResetForTesting(); });
    return state;
}

}  // namespace

void StorageHealth::WriteFailed(const std::string& path, const std::string& error) {
    HealthState& s = State();
    {
        std::lock_guard lock(s.mutex);
        // A path already listed returns before the log line. The linear search lets the vector
        // keep the order of first failure.
        if (std::find(s.failingWrites.begin(), s.failingWrites.end(), path) != s.failingWrites.end()) return;
        s.failingWrites.push_back(path);
    }
    Log::Error("cannot save " + path + ": " + error + " (kept in memory; retried at the next change)");
}

void StorageHealth::WriteSucceeded(const std::string& path) {
    HealthState& s = State();
    {
        std::lock_guard lock(s.mutex);
        auto it = std::find(s.failingWrites.begin(), s.failingWrites.end(), path);
        if (it == s.failingWrites.end()) return;
        s.failingWrites.erase(it);
    }
    // Logged after the lock is released, so other threads do not wait on the log.
    Log::Info("saved " + path + " again");
}

void StorageHealth::ReadUnavailable(const std::string& path, const std::string& reason) {
    HealthState& s = State();
    {
        std::lock_guard lock(s.mutex);
        // insert() reports false in second for a path already in the set.
        if (!s.unavailableReads.insert(path).second) return;
    }
    Log::Error("cannot read " + path + " now: " + reason +
               "; it is left untouched and this run keeps its changes in memory");
}

bool StorageHealth::WritesFailing() {
    HealthState& s = State();
    std::lock_guard lock(s.mutex);
    return !s.failingWrites.empty();
}

std::vector<std::string> StorageHealth::FailingPaths() {
    HealthState& s = State();
    std::lock_guard lock(s.mutex);
    return s.failingWrites;
}

void StorageHealth::ResetForTesting() {
    HealthState& s = State();
    std::lock_guard lock(s.mutex);
    s.failingWrites.clear();
    s.unavailableReads.clear();
}

}  // namespace engine
