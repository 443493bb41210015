#pragma once
#include <string>

namespace platform::notifications {

/// The desktop's notification service: shows one notification now. Any thread.
class INotificationDisplay {
public:
    virtual ~INotificationDisplay() = default;
    /// Shows it now; false (logged) when the desktop could not.
    virtual bool Show(const std::string& title, const std::string& text) = 0;
    /// Takes every notification this display showed off the screen.
    virtual void CloseAll() = 0;
};

}  // namespace platform::notifications
