#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "vellum/remote_config/RemoteConfigValue.h"

namespace Vellum::RemoteConfig {

/// The three layers a remote-config service keeps, all as text: the app's defaults, the values of
/// the last successful fetch, and the active values the app reads. Not locked: its owner guards it.
struct RemoteConfigLayers {
    using Values = std::map<std::string, std::string>;
    Values defaults;
    Values fetched;
    Values active;

    /// Makes the fetched values the active ones (the fetched layer stays as it is).
    void Activate() { active = fetched; }
    /// The keys the app can read: the active ones and the defaults.
    std::set<std::string> Keys() const;
    /// The active value of key, else its default, else none.
    std::optional<RemoteConfigValue> Find(const std::string& key) const;
};

}  // namespace Vellum::RemoteConfig
