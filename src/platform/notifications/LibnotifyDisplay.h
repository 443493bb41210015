#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/notifications/NotificationDisplay.h"

typedef struct _NotifyNotification NotifyNotification;

namespace platform::notifications {

/// Notifications through the desktop's notification server on the session bus. Without a
/// session bus (a bare machine, a container) nothing is shown and each notification is logged.
class LibnotifyDisplay : public INotificationDisplay {
public:
    /// appName: how the desktop names the sender.
    explicit LibnotifyDisplay(std::string appName);
    ~LibnotifyDisplay() override;
    LibnotifyDisplay(const LibnotifyDisplay&) = delete;
    LibnotifyDisplay& operator=(const LibnotifyDisplay&) = delete;

    bool Show(const std::string& title, const std::string& text) override;
    void CloseAll() override;

    /// Whether this process has a session bus to reach (its address is set, or the user's
    /// runtime folder holds the bus socket).
    static bool HasSessionBus();

private:
    // Whether the library is set up; the first call sets it up (or logs why not). Holds mutex.
    bool ReadyLocked();

    std::string appName;
    std::mutex mutex;
    bool tried = false;                        // guarded by mutex
    bool ready = false;                        // guarded by mutex
    std::vector<NotifyNotification*> shown;    // guarded by mutex; references we hold
};

}  // namespace platform::notifications
