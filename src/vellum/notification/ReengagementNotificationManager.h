#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"

// STAND-IN for the reengagement notification manager, until the work that builds it replaces this file and
// the call in RuntimeInitializer.cpp: same signatures, and it only logs at debug level.
namespace Vellum::Notification {

/// Stand-in for the reengagement notification manager (see above).
class ReengagementNotificationManager : public SettingsObject<ReengagementNotificationManager> {
public:
    static constexpr std::string_view TypeName = "ReengagementNotificationManager";
    void Init() override;
};

/// The stand-in has no settings fields.
void from_json(const nlohmann::ordered_json& json, ReengagementNotificationManager& manager);

}  // namespace Vellum::Notification
