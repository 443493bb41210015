#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"

namespace Vellum::Vibration {

/// STAND-IN for the vibration manager until the device services are built: takes the game's
/// haptic requests with the real signature and records them instead of reaching a vibrator.
class VibrationManager : public SettingsObject<VibrationManager> {
public:
    static constexpr std::string_view TypeName = "VibrationManager";

    /// The kinds of short feedback the game asks for.
    enum class VibrationType : std::int32_t {
        SelectionChange = 0,
        ImpactLight = 1,
        ImpactMedium = 2,
        ImpactHeavy = 3,
        NotificationSuccess = 4,
        NotificationWarning = 5,
        NotificationFailure = 6,
        DefaultVibrate = 7,
    };

    /// Short haptic feedback of the given kind (the stand-in: recorded and logged at debug level).
    void Vibrate(VibrationType type);
    /// Every kind asked for since the manager was made, in order (tests).
    const std::vector<VibrationType>& Requests() const { return requests; }

private:
    std::vector<VibrationType> requests;
};

/// The stand-in has no settings fields.
void from_json(const nlohmann::ordered_json& json, VibrationManager& manager);

}  // namespace Vellum::Vibration
