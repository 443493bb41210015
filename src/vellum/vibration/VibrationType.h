#pragma once
#include <cstdint>

namespace Vellum::Vibration {

/// The kinds of short haptic feedback the game asks for (VibrationManager::VibrationType).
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

}  // namespace Vellum::Vibration
