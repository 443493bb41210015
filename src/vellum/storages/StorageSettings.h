#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"

namespace Vellum::Storages {

/// The secrets of the storage ciphers, supplied with the build as the settings asset
/// "Settings/StorageSettings.json". The defaults are part of the file format: changing any value
/// makes every entry written with the old one unreadable (loads then return their defaults).
class StorageSettings : public SettingsObject<StorageSettings> {
public:
    static constexpr std::string_view TypeName = "StorageSettings";

    /// Password of the preference wrapper's cipher (24 ASCII letters and digits).
    std::string localPrefsPassword = "VBQsrDrz0uLS87j7DhtDhwTe";
    /// Salt of the preference wrapper's cipher (24 ASCII letters and digits).
    std::string localPrefsSalt = "IPbuxINjS59yCCIMBO6XchC4";
    /// Password of the object-storage cipher (20 printable ASCII characters); its salt is the
    /// storage's folder name.
    std::string objectStoragePassword = "}R&C@a9d`zr/mC_Wa*`C";
};

/// Reads the fields present in json; absent fields keep their current values.
void from_json(const nlohmann::ordered_json& json, StorageSettings& settings);

}  // namespace Vellum::Storages
