#pragma once
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"

// STAND-IN for the ad manager, until the work that builds it replaces this file and
// the call in RuntimeInitializer.cpp: same signatures, and it only logs at debug level.
namespace Vellum::Placeholders {

/// Stand-in for the ad manager (see above).
class AdManager : public SettingsObject<AdManager> {
public:
    static constexpr std::string_view TypeName = "AdManager";
    /// The real manager starts the ad mediation; the stand-in reports a start that did not succeed.
    void InitAdMediation(std::function<void(bool)> onComplete);
    void InitAdUnits();
};

/// The stand-in has no settings fields.
void from_json(const nlohmann::ordered_json& json, AdManager& manager);

}  // namespace Vellum::Placeholders
