/*
 * Records each call made to a notification service, under one mutex, so that a test can read back
 * copies while other threads still send. Nothing is shown or timed: a sent notification stays in
 * the list until the scheduled ones are cancelled, whatever its time.
 */
#include "platform/notifications/FakeLocalNotifications.h"

#include <utility>

namespace platform::notifications {

using Vellum::Notification::LocalNotification;
using Vellum::Notification::NotificationChannel;
using Vellum::Notification::PermissionAnswer;

void FakeLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex);
    channels.push_back(channel);
}

void FakeLocalNotifications::RequestPermission(const std::string& permission,
                                               std::function<void(PermissionAnswer)> answered) {
    // The answer is copied under the lock, but the callback runs after the lock is released: the
    // mutex is not recursive, so a callback that used this object again would otherwise deadlock.
    PermissionAnswer given;
    {
        std::lock_guard lock(mutex);
        permissions.push_back(permission);
        given = answer;
    }
    if (answered) answered(given);
}

void FakeLocalNotifications::SendNotification(const LocalNotification& notification) {
    std::lock_guard lock(mutex);
    scheduled.push_back(notification);
}

void FakeLocalNotifications::CancelAllScheduledNotifications() {
    std::lock_guard lock(mutex);
    scheduled.clear();
    // Counts calls, not dropped notifications, so it rises even when the list was already empty.
    ++scheduledCancels;
}

void FakeLocalNotifications::CancelAllDisplayedNotifications() {
    std::lock_guard lock(mutex);
    // The count is the only effect; the scheduled list stays as it is.
    ++displayedCancels;
}

void FakeLocalNotifications::SetPermissionAnswer(PermissionAnswer given) {
    std::lock_guard lock(mutex);
    answer = given;
}

std::vector<NotificationChannel> FakeLocalNotifications::Channels() const {
    std::lock_guard lock(mutex);
    return channels;
}

std::vector<std::string> FakeLocalNotifications::PermissionRequests() const {
    std::lock_guard lock(mutex);
    return permissions;
}

std::vector<LocalNotification> FakeLocalNotifications::Scheduled() const {
    std::lock_guard lock(mutex);
    return scheduled;
}

int FakeLocalNotifications::ScheduledCancels() const {
    std::lock_guard lock(mutex);
    return scheduledCancels;
}

int FakeLocalNotifications::DisplayedCancels() const {
    std::lock_guard lock(mutex);
    return displayedCancels;
}

}  // namespace platform::notifications
