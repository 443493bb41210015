#include "vellum/vibration/VibrationManager.h"

#include <string>

#include "engine/core/Log.h"

namespace Vellum::Vibration {

void VibrationManager::Vibrate(VibrationType type) {
    requests.push_back(type);
    engine::Log::Debug("VibrationManager (stand-in).Vibrate(" + std::to_string(static_cast<int>(type)) + ")");
}

void from_json(const nlohmann::ordered_json&, VibrationManager&) {}

}  // namespace Vellum::Vibration
