/*
 * Lets a test decide when and how fetches end: FetchAsync only queues its callback, and
 * CompleteFetches or FailFetches later answers the whole queue. Activation, by contrast, is
 * answered at once on the calling thread. One mutex guards the state and is released before
 * callbacks run, so they may call back in.
 */
#include "platform/remote_config/FakeRemoteConfig.h"

#include <thread>
#include <utility>

namespace platform::remote_config {

using Vellum::RemoteConfig::TaskStatus;

void FakeRemoteConfig::SetDefaultsAsync(const std::map<std::string, Vellum::RemoteConfig::DefaultValue>& defaults) {
    std::lock_guard lock(mutex);
    layers.defaults.clear();
    for (const auto& [key, value] : defaults) layers.defaults[key] = Vellum::RemoteConfig::ToValueText(value);
}

void FakeRemoteConfig::FetchAsync(Vellum::TimeSpan cacheExpiration, Done done) {
    std::lock_guard lock(mutex);
    // This list is never emptied, so FetchCount gives all fetches so far, while PendingFetchCount
    // gives those still unanswered.
    expirations.push_back(cacheExpiration);
    pending.push_back(std::move(done));
}

void FakeRemoteConfig::ActivateAsync(Done done) {
    TaskStatus status = TaskStatus::Completed;
    {
        std::lock_guard lock(mutex);
        ++activations;
        // A scripted failure still counts as an activation but leaves the layers alone.
        if (activationFails) {
            status = TaskStatus::Faulted;
        } else {
            layers.Activate();
        }
    }
    if (done) done(status);
}

std::set<std::string> FakeRemoteConfig::Keys() {
    std::lock_guard lock(mutex);
    return layers.Keys();
}

Vellum::RemoteConfig::RemoteConfigValue FakeRemoteConfig::GetValue(const std::string& key) {
    std::lock_guard lock(mutex);
    return layers.Find(key).value_or(Vellum::RemoteConfig::RemoteConfigValue{});
}

void FakeRemoteConfig::CompleteFetches(const Entries& fetched) {
    {
        std::lock_guard lock(mutex);
        // Stored before the answers go out, so a callback that activates at once finds the new
        // values.
        layers.fetched = fetched;
    }
    Answer(TaskStatus::Completed);
}

void FakeRemoteConfig::FailFetches(TaskStatus status) { Answer(status); }

void FakeRemoteConfig::Answer(TaskStatus status) {
    // The thread reads this local by reference, which is sound because it is joined before the
    // function returns. Callbacks have therefore finished by then, and none may wait for the
    // calling thread, which is blocked in the join.
    std::vector<Done> answering;
    {
        std::lock_guard lock(mutex);
        // Emptying the queue first means that a fetch started inside a callback waits for the next
        // answer instead of joining this round.
        answering.swap(pending);
    }
    // From another thread, as the service answers, so the hand-off to the main thread is used.
    std::thread([&answering, status] {
        for (auto& done : answering)
            if (done) done(status);
    }).join();
}

void FakeRemoteConfig::SetActivationFails(bool fails) {
    std::lock_guard lock(mutex);
    activationFails = fails;
}

void FakeRemoteConfig::SetActive(const Entries& active) {
    std::lock_guard lock(mutex);
    layers.active = active;
}

int FakeRemoteConfig::FetchCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(expirations.size());
}

int FakeRemoteConfig::PendingFetchCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(pending.size());
}

int FakeRemoteConfig::ActivationCount() const {
    std::lock_guard lock(mutex);
    return activations;
}

std::vector<Vellum::TimeSpan> FakeRemoteConfig::RequestedCacheExpirations() const {
    std::lock_guard lock(mutex);
    return expirations;
}

std::map<std::string, std::string> FakeRemoteConfig::Defaults() const {
    std::lock_guard lock(mutex);
    return layers.defaults;
}

}  // namespace platform::remote_config
