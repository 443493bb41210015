/*
 * Looks keys up in the active layer and the defaults; values fetched but not yet activated stay
 * invisible to both methods.
 */
#include "vellum/remote_config/RemoteConfigLayers.h"

namespace Vellum::RemoteConfig {

std::set<std::string> RemoteConfigLayers::Keys() const {
    std::set<std::string> keys;
    for (const auto& [key, text] : active) keys.insert(key);
    for (const auto& [key, text] : defaults) keys.insert(key);
    return keys;
}

std::optional<RemoteConfigValue> RemoteConfigLayers::Find(const std::string& key) const {
    // An active value hides the default even when its text is empty.
    if (auto it = active.find(key); it != active.end()) return RemoteConfigValue{it->second};
    if (auto it = defaults.find(key); it != defaults.end()) return RemoteConfigValue{it->second};
    return std::nullopt;
}

}  // namespace Vellum::RemoteConfig
