#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"

// STAND-IN for the attribution event manager, until the work that builds it replaces this file and
// the call in RuntimeInitializer.cpp: same signatures, and it only logs at debug level.
namespace Vellum::Analytics {

/// Stand-in for the attribution event manager (see above).
class AdjustEventManager : public SettingsObject<AdjustEventManager> {
public:
    static constexpr std::string_view TypeName = "AdjustEventManager";
    void Init() override;
};

/// The stand-in has no settings fields.
void from_json(const nlohmann::ordered_json& json, AdjustEventManager& manager);

}  // namespace Vellum::Analytics
