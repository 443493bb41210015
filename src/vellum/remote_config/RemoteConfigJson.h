#pragma once
#include <string>

namespace Vellum::RemoteConfig {

/// Base of records a remote value holds as JSON text; GetJson fills in where the record came from.
/// Subclasses add their fields and a from_json that leaves absent fields at their defaults.
class RemoteConfigJson {
public:
    virtual ~RemoteConfigJson() = default;
    /// The text the record was parsed from.
    std::string Json;
    /// The remote key it came from.
    std::string ConfigKey;
};

}  // namespace Vellum::RemoteConfig
