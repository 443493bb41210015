#include "vellum/analytics/AdjustEventManager.h"

#include <string>

#include "engine/core/Log.h"

namespace Vellum::Analytics {

void AdjustEventManager::Init() {
    if (IsInitialized()) return;
    SettingsObject::Init();
    engine::Log::Debug("AdjustEventManager (stand-in).Init");
}

void from_json(const nlohmann::ordered_json&, AdjustEventManager&) {}

}  // namespace Vellum::Analytics
