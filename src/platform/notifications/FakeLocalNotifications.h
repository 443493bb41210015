#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "vellum/notification/LocalNotificationService.h"

namespace platform::notifications {

/// A recording notification service for tests: keeps what was registered, asked and sent, and
/// answers the permission request as the test says.
class FakeLocalNotifications : public Vellum::Notification::ILocalNotificationService {
public:
    void RegisterChannel(const Vellum::Notification::NotificationChannel& channel) override;
    void RequestPermission(const std::string& permission,
                           std::function<void(Vellum::Notification::PermissionAnswer)> answered) override;
    void SendNotification(const Vellum::Notification::LocalNotification& notification) override;
    /// Drops what was sent, as the platform would.
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;

    /// What the permission request answers (Granted unless told).
    void SetPermissionAnswer(Vellum::Notification::PermissionAnswer answer);

    std::vector<Vellum::Notification::NotificationChannel> Channels() const;
    std::vector<std::string> PermissionRequests() const;
    /// What is scheduled now, in sending order.
    std::vector<Vellum::Notification::LocalNotification> Scheduled() const;
    int ScheduledCancels() const;
    int DisplayedCancels() const;

private:
    mutable std::mutex mutex;
    Vellum::Notification::PermissionAnswer answer = Vellum::Notification::PermissionAnswer::Granted;
    std::vector<Vellum::Notification::NotificationChannel> channels;
    std::vector<std::string> permissions;
    std::vector<Vellum::Notification::LocalNotification> scheduled;
    int scheduledCancels = 0;
    int displayedCancels = 0;
};

}  // namespace platform::notifications
