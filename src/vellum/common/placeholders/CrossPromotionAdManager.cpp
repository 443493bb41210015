/*
 * Runs the base initialisation and logs it, returning at once when IsInitialized already holds.
 */
#include "vellum/common/placeholders/CrossPromotionAdManager.h"

#include <string>

#include "engine/core/Log.h"

namespace Vellum::Placeholders {

void CrossPromotionAdManager::Init() {
    if (IsInitialized()) return;
    SettingsObject::Init();
    engine::Log::Debug("CrossPromotionAdManager (stand-in).Init");
}

void from_json(const nlohmann::ordered_json&, CrossPromotionAdManager&) {}

}  // namespace Vellum::Placeholders
