/*
 * Serves as the notification service that shows nothing: channels and notifications are written to
 * the debug log, and a permission request is answered with Denied. It keeps no state. ToString
 * gives the permission answers their log text.
 */
#include "vellum/notification/LocalNotificationService.h"

#include <utility>

#include "engine/core/Log.h"

namespace Vellum::Notification {

void LoggingLocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    engine::Log::Debug("LocalNotificationService: no notification service; channel " + channel.id + " not registered");
}

// Answers before it returns, on the caller's thread, so the caller must be ready for the callback
// to run inside this call. An empty callback is skipped.
void LoggingLocalNotificationService::RequestPermission(const std::string&,
                                                        std::function<void(PermissionAnswer)> answered) {
    // Nothing is ever shown without a service, so there is nothing to refuse either.
    if (answered) answered(PermissionAnswer::Denied);
}

void LoggingLocalNotificationService::SendNotification(const LocalNotification& notification) {
    engine::Log::Debug("LocalNotificationService: no notification service; skipped \"" + notification.title +
                       "\" at " + notification.fireTime.ToString("yyyy-MM-dd HH:mm:ss"));
}

const char* ToString(PermissionAnswer answer) {
    switch (answer) {
        case PermissionAnswer::Granted: return "Granted";
        case PermissionAnswer::Denied: return "Denied";
        case PermissionAnswer::DeniedAndDontAskAgain: return "DeniedAndDontAskAgain";
    }
    // Reached only for a value outside the three enumerators.
    return "Unknown";
}

}  // namespace Vellum::Notification
