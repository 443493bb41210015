#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"

// STAND-IN for the store manager, until the work that builds it replaces this file and
// the call in RuntimeInitializer.cpp: same signatures, and it only logs at debug level.
namespace Vellum::Store {

/// Stand-in for the store manager (see above).
class StoreManager : public SettingsObject<StoreManager> {
public:
    static constexpr std::string_view TypeName = "StoreManager";
    void CheckMinAppVersion();
};

/// The stand-in has no settings fields.
void from_json(const nlohmann::ordered_json& json, StoreManager& manager);

}  // namespace Vellum::Store
