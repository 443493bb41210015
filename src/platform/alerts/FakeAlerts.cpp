/*
 * Plays the alert host in memory: Show files each alert in a history and its callback in a queue,
 * and Answer takes callbacks off that queue oldest first, all under one mutex.
 */
#include "platform/alerts/FakeAlerts.h"

namespace platform::alerts {

void FakeAlerts::SetAvailable(bool value) {
    std::lock_guard lock(mutex);
    available = value;
}

void FakeAlerts::SetFailing(bool value) {
    std::lock_guard lock(mutex);
    failing = value;
}

std::vector<FakeAlerts::Shown> FakeAlerts::shown() {
    std::lock_guard lock(mutex);
    return all;
}

bool FakeAlerts::Answer(int index) {
    std::function<void(int)> done;
    {
        std::lock_guard lock(mutex);
        if (open.empty()) return false;
        done = std::move(open.front());
        open.erase(open.begin());
    }
    // Runs after the lock is released, because a callback that shows another alert would lock the
    // same non-recursive mutex again.
    if (done) done(index);
    return true;
}

bool FakeAlerts::Available() {
    std::lock_guard lock(mutex);
    return available;
}

bool FakeAlerts::Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                      std::function<void(int)> done) {
    std::lock_guard lock(mutex);
    if (failing) return false;
    all.push_back({title, message, buttons});
    open.push_back(std::move(done));
    return true;
}

}  // namespace platform::alerts
