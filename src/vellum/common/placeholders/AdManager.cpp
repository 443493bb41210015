/*
 * Answers the ad start-up calls with debug lines only.
 */
#include "vellum/common/placeholders/AdManager.h"

#include <string>

#include "engine/core/Log.h"

namespace Vellum::Placeholders {

void AdManager::InitAdMediation(std::function<void(bool)> onComplete) {
    engine::Log::Debug("AdManager (stand-in).InitAdMediation");
    // Runs before InitAdMediation returns, so the caller must be ready for the answer during the
    // call.
    if (onComplete) onComplete(false);
}

void AdManager::InitAdUnits() { engine::Log::Debug("AdManager (stand-in).InitAdUnits"); }

void from_json(const nlohmann::ordered_json&, AdManager&) {}

}  // namespace Vellum::Placeholders
