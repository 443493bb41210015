/*
 * Keeps defaults as text behind a mutex and serves reads from them, while fetches and activations
 * are answered before the call returns.
 */
#include "vellum/remote_config/RemoteConfigService.h"

namespace Vellum::RemoteConfig {

void NoRemoteConfigService::SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) {
    std::lock_guard lock(mutex);
    layers.defaults.clear();
    for (const auto& [key, value] : defaults) layers.defaults[key] = ToValueText(value);
}

void NoRemoteConfigService::FetchAsync(TimeSpan, Done done) {
    if (done) done(TaskStatus::Faulted);
}

void NoRemoteConfigService::ActivateAsync(Done done) {
    // Completed, although nothing changes, lets the manager go on to update its bindings and
    // report success.
    if (done) done(TaskStatus::Completed);
}

std::set<std::string> NoRemoteConfigService::Keys() {
    std::lock_guard lock(mutex);
    return layers.Keys();
}

RemoteConfigValue NoRemoteConfigService::GetValue(const std::string& key) {
    std::lock_guard lock(mutex);
    return layers.Find(key).value_or(RemoteConfigValue{});
}

}  // namespace Vellum::RemoteConfig
