#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "vellum/notification/ILocalPushNotification.h"

namespace Vellum::Notification {

/// The come-back notifications on Android: one high-importance channel, the runtime permission
/// asked once, and each notification handed to the platform's scheduler with the app's icons.
class AndroidLocalPushNotification : public ILocalPushNotification {
public:
    static constexpr std::string_view ChannelId = "CHANEL_ID";
    static constexpr std::string_view ChannelName = "AndroidNotificationChannelName";
    static constexpr std::string_view ChannelDescription = "AndroidNotificationChannelDescription";
    static constexpr std::string_view Permission = "android.permission.POST_NOTIFICATIONS";
    static constexpr std::string_view SmallIcon = "ic_stat_notify_small";
    static constexpr std::string_view LargeIcon = "ic_stat_notify_large";

    /// useNotifications: the manager's master switch, read at each call.
    explicit AndroidLocalPushNotification(std::function<bool()> useNotifications);

    /// The manager's master switch.
    bool UseNotifications() const { return useNotifications && useNotifications(); }

    void Init() override;
    bool InitializedLocalPushNotification() override { return initializedLocalPushNotification.load(); }
    void AllClear() override;
    /// elapsedTime in seconds from now; the fire time stops at the calendar's end.
    void SetNotification(const std::string& title, const std::string& message, int badgeCount,
                         int elapsedTime) override;
    /// The seconds until dateTime, rounded to the nearest (halves to even) and kept within an int.
    void SetNotification(const std::string& title, const std::string& message, int badgeCount,
                         DateTime dateTime) override;

private:
    std::function<bool()> useNotifications;
    std::atomic<bool> initializedLocalPushNotification{false};
};

}  // namespace Vellum::Notification
