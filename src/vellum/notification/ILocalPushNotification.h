#pragma once
#include <string>

#include "vellum/common/DateTime.h"

namespace Vellum::Notification {

/// The platform side of the come-back notifications: what the manager schedules and clears.
class ILocalPushNotification {
public:
    virtual ~ILocalPushNotification() = default;
    virtual void Init() = 0;
    /// Whether Init has finished and notifications may be set.
    virtual bool InitializedLocalPushNotification() = 0;
    /// Cancels every scheduled notification and takes the shown ones off the screen.
    virtual void AllClear() = 0;
    /// A notification shown elapsedTime seconds from now.
    virtual void SetNotification(const std::string& title, const std::string& message, int badgeCount,
                                 int elapsedTime) = 0;
    /// A notification shown at dateTime (local time).
    virtual void SetNotification(const std::string& title, const std::string& message, int badgeCount,
                                 DateTime dateTime) = 0;
};

}  // namespace Vellum::Notification
