/*
 * Turns the manager's calls into calls on the current local notification service. Init comes
 * first, because each notification names the channel that it registers. The master switch is read
 * at every call: while it is off nothing is scheduled or cancelled, though Init still registers
 * the channel. The overload taking a date converts it to seconds and goes through the one taking
 * seconds.
 */
#include "vellum/notification/AndroidLocalPushNotification.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "vellum/notification/LocalNotificationService.h"

namespace Vellum::Notification {
namespace {

constexpr const char* TimeFormat = "yyyy-MM-dd HH:mm:ss";

}  // namespace

AndroidLocalPushNotification::AndroidLocalPushNotification(std::function<bool()> useNotifications)
    : useNotifications(std::move(useNotifications)) {}

void AndroidLocalPushNotification::Init() {
    const auto service = LocalNotificationService::Current();
    service->RegisterChannel(
        {std::string(ChannelId), std::string(ChannelName), std::string(ChannelDescription), NotificationImportance::High});
    engine::Log::Info("AndroidLocalPushNotification.Init: registered the notification channel " + std::string(ChannelId));
    // With the switch off the user is not asked, yet the flag below is still set.
    if (UseNotifications()) {
        // The answer only tells the log: the platform decides whether anything is shown.
        service->RequestPermission(std::string(Permission), [](PermissionAnswer answer) {
            engine::Log::Info(std::string("Permission") + ToString(answer));
        });
    }
    // Set without waiting for the permission answer: it says that the channel was handed over, not
    // that the user agreed.
    initializedLocalPushNotification.store(true);
}

void AndroidLocalPushNotification::AllClear() {
    if (!UseNotifications()) return;
    const auto service = LocalNotificationService::Current();
    // Scheduled ones go first, then those already on the screen; the service has a separate call
    // for each.
    service->CancelAllScheduledNotifications();
    engine::Log::Info("AndroidLocalPushNotification.AllClear: cancelled all scheduled notifications");
    service->CancelAllDisplayedNotifications();
    engine::Log::Info("AndroidLocalPushNotification.AllClear: cancelled all displayed notifications");
}

void AndroidLocalPushNotification::SetNotification(const std::string& title, const std::string& message,
                                                   int badgeCount, int elapsedTime) {
    if (!UseNotifications()) return;
    const DateTime now = DateTime::Now();
    DateTime fireTime = DateTime::MaxValue();
    try {
        fireTime = now.AddSeconds(elapsedTime);
    } catch (const std::invalid_argument&) {
        // Past the calendar's end (or before its start): the nearest end it has.
        fireTime = elapsedTime < 0 ? DateTime::MinValue() : DateTime::MaxValue();
    }
    // Same ticks, marked as local, so the MinValue and MaxValue fallbacks also reach the service
    // as local times.
    fireTime = DateTime(fireTime.Ticks(), DateTimeKind::Local);
    LocalNotificationService::Current()->SendNotification({title, message, badgeCount, std::string(SmallIcon),
                                                           std::string(LargeIcon), fireTime, std::string(ChannelId)});
    engine::Log::Info("AndroidLocalPushNotification.SetNotification: " + fireTime.ToString(TimeFormat) + " " + title +
                      ": " + message);
}

void AndroidLocalPushNotification::SetNotification(const std::string& title, const std::string& message,
                                                   int badgeCount, DateTime dateTime) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double seconds = std::nearbyint((dateTime - DateTime::Now()).TotalSeconds());
    // Converting a double outside int's range is undefined behaviour, so the value is limited
    // before the cast. Both limits are exact as doubles.
    constexpr double Lowest = std::numeric_limits<int>::min();
    constexpr double Highest = std::numeric_limits<int>::max();
    SetNotification(title, message, badgeCount, static_cast<int>(seconds < Lowest ? Lowest : seconds > Highest ? Highest : seconds));
}

}  // namespace Vellum::Notification
