/*
 * Keeps a schedule of notifications sorted by UTC fire time, mirrors it to a file and shows
 * entries as they fall due. SendNotification inserts and saves, then wakes the timer thread, which
 * sleeps until the front entry is due and calls ShowDue to take and display it. The mutex guards
 * the schedule and the flags around it, while the display is called without it. A restart loads
 * the file again, so entries that fell due in the meantime are shown at the timer's first look.
 */
#include "platform/notifications/DesktopNotifications.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/StoredFile.h"
#include "platform/notifications/LibnotifyDisplay.h"
#include "vellum/common/TimeSpan.h"

namespace platform::notifications {
namespace {

using Vellum::Notification::LocalNotification;
using Vellum::Notification::PermissionAnswer;

// The timer looks again at least this often: the wall clock may jump (a suspended laptop, a
// clock set forward), and a sleep timed by the old reading would then wake far too late.
constexpr std::chrono::seconds LongestSleep{1};

}  // namespace

DesktopNotifications::DesktopNotifications(Def d) : def(std::move(d)) {
    if (!def.clock) def.clock = std::make_shared<Vellum::SystemWallClock>();
    if (!def.display) def.display = std::make_shared<LibnotifyDisplay>(engine::Application::productName());
    // Loading needs no lock because the timer thread starts only after it; the clock and display
    // must be in place by then as well, since the timer uses both.
    Load();
    if (def.runsTimer) timer = std::thread([this] { RunTimer(); });
}

DesktopNotifications::~DesktopNotifications() {
    {
        // Set under the mutex so that the timer cannot check `stopping`, miss the notify and then
        // go to sleep.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (timer.joinable()) timer.join();
}

std::string DesktopNotifications::SchedulePath() const {
    return def.dataFolder.empty() ? std::string() : def.dataFolder + "/" + ScheduleFileName;
}

void DesktopNotifications::Load() {
    const std::string path = SchedulePath();
    if (path.empty()) return;
    engine::RemoveStaleTemporaryFiles(path);
    engine::StoredRead read = engine::ReadStoredFile(path, MaxScheduleFileBytes);
    switch (read.outcome) {
        case engine::StoredReadOutcome::Missing: return;
        // Being unreadable now does not mean damaged, so the file is not moved aside here. Damaged
        // content and content that ParseSchedule rejects both leave the switch and are moved aside
        // below.
        case engine::StoredReadOutcome::Unavailable:
            engine::Log::Warning("DesktopNotifications: cannot read " + path + " now (" + read.reason +
                                 "); starting with no notifications scheduled");
            return;
        case engine::StoredReadOutcome::Damaged: break;
        case engine::StoredReadOutcome::Ok: {
            std::string why;
            if (auto loaded = ParseSchedule(read.bytes, &why)) {
                schedule = std::move(*loaded);
                // The other methods rely on ascending times: the timer looks only at the front,
                // and ShowDue cuts off a leading run. A stable sort keeps entries with equal times
                // in file order.
                std::stable_sort(schedule.begin(), schedule.end(),
                                 [](const auto& a, const auto& b) { return a.fireUtcTicks < b.fireUtcTicks; });
                return;
            }
            read.reason = why;
            break;
        }
    }
    engine::Log::Warning("DesktopNotifications: " + path + " is damaged (" + read.reason +
                         "); moved aside, starting with no notifications scheduled");
    engine::MoveAsideDamaged(path);
}

// The caller holds the mutex. Without a data folder the schedule lives in memory only. A run of
// failed saves logs one warning, and a save that succeeds arms the warning again.
void DesktopNotifications::SaveLocked() {
    const std::string path = SchedulePath();
    if (path.empty()) return;
    std::string error;
    if (engine::WriteFileAtomically(path, SerializeSchedule(schedule), &error)) {
        saveFailing = false;
        return;
    }
    if (!saveFailing) engine::Log::Warning("DesktopNotifications: cannot save " + path + ": " + error);
    saveFailing = true;
}

void DesktopNotifications::RegisterChannel(const Vellum::Notification::NotificationChannel& channel) {
    std::lock_guard lock(mutex);
    channels[channel.id] = channel.name;
}

void DesktopNotifications::RequestPermission(const std::string&, std::function<void(PermissionAnswer)> answered) {
    if (answered) answered(PermissionAnswer::Granted);
}

void DesktopNotifications::SendNotification(const LocalNotification& notification) {
    {
        std::lock_guard lock(mutex);
        // `refusing` stays set until CancelAllScheduledNotifications clears it, so a burst over
        // the limit logs once.
        if (schedule.size() >= def.maxScheduled) {
            if (!refusing)
                engine::Log::Warning("DesktopNotifications: " + std::to_string(def.maxScheduled) +
                                     " notifications are waiting already; refusing more");
            refusing = true;
            return;
        }
        // An unregistered channel only earns a warning; the notification is scheduled all the
        // same.
        if (!channels.count(notification.channelId))
            engine::Log::Warning("DesktopNotifications: \"" + notification.title + "\" is sent on the channel " +
                                 notification.channelId + ", which was never registered");
        // The fire time is local: the offset in force now turns it into the clock's UTC.
        const std::int64_t utcNow = def.clock->UtcNowTicks();
        // At two hours ahead of UTC, a fire time of 14:00 becomes 12:00 UTC. The clamp keeps the
        // result within the range of DateTime; one below 0 becomes 0 and is due at once.
        const std::int64_t fireUtc = std::clamp<std::int64_t>(
            notification.fireTime.Ticks() - def.clock->UtcOffsetTicks(utcNow), 0, Vellum::DateTime::MaxTicks);
        ScheduledNotification entry{notification.title, notification.text, notification.badge, notification.channelId,
                                    fireUtc};
        // upper_bound goes past equal times, so notifications for the same moment keep the order
        // they were sent in: a new 20 among 10, 20, 30 lands just before 30.
        const auto at =
            std::upper_bound(schedule.begin(), schedule.end(), fireUtc,
                             [](std::int64_t t, const ScheduledNotification& n) { return t < n.fireUtcTicks; });
        schedule.insert(at, std::move(entry));
        SaveLocked();
    }
    // The timer may be sleeping towards a later entry, and the wake makes it look at the new
    // front.
    wake.notify_all();
}

void DesktopNotifications::CancelAllScheduledNotifications() {
    {
        std::lock_guard lock(mutex);
        refusing = false;
        // Every return clears, most with nothing waiting: the file says so already then.
        if (schedule.empty() && !saveFailing) return;
        // Also reached with an empty schedule after a failed save: the file may still hold old
        // entries, which a restart would bring back, so it is written again.
        schedule.clear();
        SaveLocked();
    }
    wake.notify_all();
}

void DesktopNotifications::CancelAllDisplayedNotifications() { def.display->CloseAll(); }

// Entries leave the schedule under the lock, so two callers cannot show the same one. They are
// saved as gone before they are shown: a process that ends in between loses them instead of
// repeating them at the next start.
int DesktopNotifications::ShowDue() {
    std::vector<ScheduledNotification> due;
    {
        std::lock_guard lock(mutex);
        const std::int64_t now = def.clock->UtcNowTicks();
        // Finds the first entry still in the future; with times 5, 8 and 12 at now = 8, the
        // entries 5 and 8 are taken.
        const auto end = std::find_if(schedule.begin(), schedule.end(),
                                      [now](const ScheduledNotification& n) { return n.fireUtcTicks > now; });
        if (end == schedule.begin()) return 0;
        due.assign(std::make_move_iterator(schedule.begin()), std::make_move_iterator(end));
        schedule.erase(schedule.begin(), end);
        SaveLocked();
    }
    // Outside the lock: the desktop's server may take its time to answer.
    for (const ScheduledNotification& n : due) def.display->Show(n.title, n.text);
    return static_cast<int>(due.size());
}

std::vector<ScheduledNotification> DesktopNotifications::Scheduled() const {
    std::lock_guard lock(mutex);
    return schedule;
}

// The lock is held throughout except while waiting and while showing, so `stopping` and the
// schedule are read consistently.
void DesktopNotifications::RunTimer() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        auto sleep = std::chrono::duration_cast<std::chrono::steady_clock::duration>(LongestSleep);
        if (!schedule.empty()) {
            const std::int64_t untilDue = schedule.front().fireUtcTicks - def.clock->UtcNowTicks();
            if (untilDue <= 0) {
                // ShowDue locks this same mutex, which is not recursive. Afterwards the loop
                // starts over, since a stop or new entries may have come in meanwhile.
                lock.unlock();
                ShowDue();
                lock.lock();
                continue;
            }
            // Ticks are 100 ns; compared before converting, so a date years away cannot overflow.
            if (untilDue < LongestSleep.count() * Vellum::TimeSpan::TicksPerSecond)
                sleep = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::nanoseconds(untilDue * 100));
        }
        // No predicate is needed: after a notify, a timeout or a spurious wake, the loop checks
        // `stopping` and works out the sleep anew. An entry due in 3,000,000 ticks gives a sleep
        // of 0.3 seconds.
        wake.wait_for(lock, sleep);
    }
}

}  // namespace platform::notifications
