#include "vellum/store/StoreManager.h"

#include <string>

#include "engine/core/Log.h"

namespace Vellum::Store {

void StoreManager::CheckMinAppVersion() { engine::Log::Debug("StoreManager (stand-in).CheckMinAppVersion"); }

void from_json(const nlohmann::ordered_json&, StoreManager&) {}

}  // namespace Vellum::Store
