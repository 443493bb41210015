#pragma once
#include <functional>
#include <string>

#include "vellum/common/DateTime.h"
#include "vellum/common/PlatformService.h"

namespace Vellum::Notification {

/// How insistently the platform presents the notifications of a channel.
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

/// The three answers of the platform's runtime permission request.
enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };

/// A channel notifications are sent on, as the platform's registry takes it.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

/// One notification handed to the platform's scheduler.
struct LocalNotification {
    std::string title;
    std::string text;
    int badge = 0;
    std::string smallIcon;
    std::string largeIcon;
    /// When it is shown: local time.
    DateTime fireTime;
    std::string channelId;
};

/// The platform's local notifications: the channel registry, the scheduler and the permission
/// to post notifications. Main thread; the permission answer may come on any thread.
class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Asks the user for `permission`; answered once, possibly later and on another thread.
    virtual void RequestPermission(const std::string& permission, std::function<void(PermissionAnswer)> answered) = 0;
    /// Schedules the notification on its channel for its fire time.
    virtual void SendNotification(const LocalNotification& notification) = 0;
    /// Drops every notification not shown yet.
    virtual void CancelAllScheduledNotifications() = 0;
    /// Takes every notification already shown off the screen.
    virtual void CancelAllDisplayedNotifications() = 0;
};

/// No notification service: what would be scheduled is only logged.
class LoggingLocalNotificationService : public ILocalNotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    void RequestPermission(const std::string& permission, std::function<void(PermissionAnswer)> answered) override;
    void SendNotification(const LocalNotification& notification) override;
    void CancelAllScheduledNotifications() override {}
    void CancelAllDisplayedNotifications() override {}
};

/// Where the framework's local notifications go.
using LocalNotificationService = PlatformService<ILocalNotificationService, LoggingLocalNotificationService>;

/// "Granted", "Denied", "DeniedAndDontAskAgain".
const char* ToString(PermissionAnswer answer);

}  // namespace Vellum::Notification
