#include "vellum/cross_promotion/CrossPromotionAdManager.h"

#include <string>

#include "engine/core/Log.h"

namespace Vellum::CrossPromotion {

void CrossPromotionAdManager::Init() {
    if (IsInitialized()) return;
    SettingsObject::Init();
    engine::Log::Debug("CrossPromotionAdManager (stand-in).Init");
}

void from_json(const nlohmann::ordered_json&, CrossPromotionAdManager&) {}

}  // namespace Vellum::CrossPromotion
