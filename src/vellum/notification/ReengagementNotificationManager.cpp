#include "vellum/notification/ReengagementNotificationManager.h"

#include <string>

#include "engine/core/Log.h"

namespace Vellum::Notification {

void ReengagementNotificationManager::Init() {
    if (IsInitialized()) return;
    SettingsObject::Init();
    engine::Log::Debug("ReengagementNotificationManager (stand-in).Init");
}

void from_json(const nlohmann::ordered_json&, ReengagementNotificationManager&) {}

}  // namespace Vellum::Notification
