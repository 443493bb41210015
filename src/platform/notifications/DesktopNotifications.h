#pragma once
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/notifications/NotificationDisplay.h"
#include "platform/notifications/NotificationSchedule.h"
#include "vellum/common/WallClock.h"
#include "vellum/notification/LocalNotificationService.h"

namespace platform::notifications {

/// The desktop's local notifications: the scheduled ones are kept in a file of the data folder
/// (replaced atomically at every change) and each is shown at its time through the desktop's
/// notification service by a thread of its own. Since the framework schedules only while the
/// game is in the background and clears all on its return, they show while it is minimised.
class DesktopNotifications : public Vellum::Notification::ILocalNotificationService {
public:
    /// What the app (or a test) gives.
    struct Def {
        /// Where the schedule file is; empty: the schedule is kept in memory only.
        std::string dataFolder;
        /// What is due is read from it; empty: the system clock.
        std::shared_ptr<Vellum::WallClock> clock;
        /// Where notifications are shown; empty: the session bus's notification server.
        std::shared_ptr<INotificationDisplay> display;
        /// Off: nothing is shown unless ShowDue is called (tests step time themselves).
        bool runsTimer = true;
        /// The most notifications waiting at once; more are refused with a warning, as a
        /// phone's scheduler refuses them past its limit.
        std::size_t maxScheduled = 500;
    };
    /// The schedule file's name inside the data folder.
    static constexpr const char* ScheduleFileName = "notifications.json";

    /// Reads the schedule an earlier run left (a damaged file is moved aside; an empty schedule
    /// is used) and starts the timer.
    explicit DesktopNotifications(Def def);
    /// Stops the timer; what is scheduled stays in the file.
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void RegisterChannel(const Vellum::Notification::NotificationChannel& channel) override;
    /// The desktop asks no permission: granted, at once.
    void RequestPermission(const std::string& permission,
                           std::function<void(Vellum::Notification::PermissionAnswer)> answered) override;
    /// Keeps it in time order (same times in sending order) and saves the file.
    void SendNotification(const Vellum::Notification::LocalNotification& notification) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;

    /// Shows every notification due by the clock, earliest first, and drops them from the
    /// schedule. The timer calls it; so may a test. Returns how many were due.
    int ShowDue();
    /// What waits to be shown, earliest first.
    std::vector<ScheduledNotification> Scheduled() const;
    /// The schedule file's path (empty without a data folder).
    std::string SchedulePath() const;

private:
    void Load();
    // Writes the schedule; logs once per failing spell and tries again at the next change.
    void SaveLocked();
    void RunTimer();

    Def def;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::vector<ScheduledNotification> schedule;  // guarded by mutex, earliest first
    std::map<std::string, std::string> channels;  // guarded by mutex: id -> name
    bool saveFailing = false;                     // guarded by mutex
    bool refusing = false;                        // guarded by mutex: the limit was told
    bool stopping = false;                        // guarded by mutex
    std::thread timer;                            // last: started once everything else is set
};

}  // namespace platform::notifications
