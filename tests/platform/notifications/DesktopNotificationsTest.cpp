/*
 * Runs DesktopNotifications against a recording display, a hand-moved wall clock and a fresh data
 * folder, so due times and the schedule file can be checked without a real desktop. Destroying one
 * service and making another on the same folder stands for a new run of the program, since the
 * file is then all that passes between them. Most checks look both at what the service reports and
 * at the file read back from disk. One test uses the real timer, and the last one drives the
 * libnotify display itself with its session bus hidden.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/testing/World.h"
#include "platform/notifications/DesktopNotifications.h"
#include "platform/notifications/LibnotifyDisplay.h"
#include "platform/notifications/NotificationSchedule.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/WallClock.h"

namespace {

using platform::notifications::DesktopNotifications;
using platform::notifications::ParseSchedule;
using platform::notifications::ScheduledNotification;
using Vellum::DateTime;
using Vellum::TimeSpan;
using Vellum::Notification::LocalNotification;

/// Records what the desktop was asked to show.
class RecordingDisplay : public platform::notifications::INotificationDisplay {
public:
    // The timer test polls Shown() while the service may call Show() on its own, so access to both
    // the list and the counter goes through the lock.
    bool Show(const std::string& title, const std::string& text) override {
        std::lock_guard lock(mutex);
        shown.push_back(title + ": " + text);
        return true;
    }
    void CloseAll() override {
        std::lock_guard lock(mutex);
        ++closes;
    }
    // Returns a copy, so the caller can compare it after the lock is released.
    std::vector<std::string> Shown() {
        std::lock_guard lock(mutex);
        return shown;
    }
    int Closes() {
        std::lock_guard lock(mutex);
        return closes;
    }

private:
    std::mutex mutex;
    std::vector<std::string> shown;
    int closes = 0;
};

class DesktopNotificationsTest : public ::testing::Test {
protected:
    // Two hours ahead of UTC. With a zero offset, a service that stored local ticks as UTC would
    // still pass.
    static constexpr std::int64_t Offset = 2 * TimeSpan::TicksPerHour;

    // Each call gives a new service over the same folder, clock and display. The last value is the
    // limit on waiting notifications, kept far above what these tests send.
    std::unique_ptr<DesktopNotifications> Make(bool runsTimer = false) {
        return std::make_unique<DesktopNotifications>(
            DesktopNotifications::Def{folder, clock, display, runsTimer, 500});
    }
    /// A notification due `minutes` from the clock's now (given in local time, as the framework does).
    LocalNotification In(int minutes, const std::string& title) {
        // The clock starts at 10:00 UTC, so In(30, ...) yields 12:30 local time, which the service
        // has to turn back into 10:30 UTC.
        const DateTime local(clock->UtcNowTicks() + Offset + minutes * TimeSpan::TicksPerMinute, Vellum::DateTimeKind::Local);
        return {title, "text of " + title, 1, "ic_small", "ic_large", local, "CHANEL_ID"};
    }
    std::string SchedulePath() const { return folder + "/" + DesktopNotifications::ScheduleFileName; }
    // Reads the file rather than asking the service. A file that is absent or does not parse gives
    // an empty list too, so an empty result does not tell these cases apart.
    std::vector<std::string> FileTitles() const {
        std::vector<std::string> titles;
        auto bytes = engine::ReadFile(SchedulePath());
        if (!bytes) return titles;
        auto parsed = ParseSchedule(*bytes);
        if (parsed)
            for (const auto& n : *parsed) titles.push_back(n.title);
        return titles;
    }

    engine::testing::World world;  // a fresh data folder
    // Initialised from `world`, so it has to stay declared after it.
    std::string folder = world.dataDirectory();
    std::shared_ptr<Vellum::ManualWallClock> clock =
        std::make_shared<Vellum::ManualWallClock>(DateTime(2024, 3, 1, 10, 0, 0).Ticks(), Offset);
    std::shared_ptr<RecordingDisplay> display = std::make_shared<RecordingDisplay>();
    engine::LogCapture log{engine::LogLevel::Debug};
};

TEST_F(DesktopNotificationsTest, TheScheduleFileHoldsWhatWaitsInTimeOrderAcrossRuns) {
    {
        // The inner scope destroys this service before the next one is made, so what the second
        // reads can only have come from the file.
        auto notifications = Make();
        notifications->SendNotification(In(120, "later"));
        notifications->SendNotification(In(30, "sooner"));
        notifications->SendNotification(In(120, "later, sent second"));
        // The file is sorted by due time, and entries with equal times keep the order they were
        // sent in: 120, 30, 120 minutes becomes 30, 120, 120.
        EXPECT_EQ(FileTitles(), (std::vector<std::string>{"sooner", "later", "later, sent second"}));
    }
    auto again = Make();
    const auto read = again->Scheduled();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].title, "sooner");
    EXPECT_EQ(read[0].text, "text of sooner");
    EXPECT_EQ(read[0].channelId, "CHANEL_ID");
    EXPECT_EQ(read[0].fireUtcTicks, clock->UtcNowTicks() + 30 * TimeSpan::TicksPerMinute) << "kept in UTC";

    again->CancelAllScheduledNotifications();
    EXPECT_TRUE(FileTitles().empty());
    EXPECT_TRUE(Make()->Scheduled().empty());
}

TEST_F(DesktopNotificationsTest, EachIsShownOnceItIsDueAndLeavesTheFile) {
    auto notifications = Make();
    notifications->SendNotification(In(60, "second"));
    notifications->SendNotification(In(10, "first"));
    notifications->SendNotification(In(24 * 60, "tomorrow"));
    EXPECT_EQ(notifications->ShowDue(), 0);

    // Lands exactly on the due time of "second", so a notification counts as due at its tick and
    // not only after it. Those at 10 and 60 minutes are shown, the one at 1440 stays.
    clock->AdvanceTicks(60 * TimeSpan::TicksPerMinute);
    EXPECT_EQ(notifications->ShowDue(), 2);
    EXPECT_EQ(display->Shown(), (std::vector<std::string>{"first: text of first", "second: text of second"}));
    EXPECT_EQ(FileTitles(), std::vector<std::string>{"tomorrow"});
    EXPECT_EQ(notifications->ShowDue(), 0) << "shown once";

    notifications->CancelAllDisplayedNotifications();
    EXPECT_EQ(display->Closes(), 1);
}

TEST_F(DesktopNotificationsTest, TheTimerShowsWhatIsDueWithoutBeingAsked) {
    auto notifications = Make(true);
    notifications->SendNotification(In(0, "now"));
    // Real time bounds the wait, because the manual clock stands still here and the notification
    // is due from the start.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (display->Shown().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(display->Shown(), std::vector<std::string>{"now: text of now"});
    // Asked right after the display recorded the text, so an entry must no longer be reported as
    // scheduled once its showing can be seen.
    EXPECT_TRUE(notifications->Scheduled().empty());
}

TEST_F(DesktopNotificationsTest, ADamagedScheduleIsMovedAsideAndTheRunStartsEmpty) {
    // Most of these are well-formed JSON with a single fault, which shows that one bad entry or
    // field rejects the whole file instead of being skipped.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"version\": 1, \"notifications\": ["},
        {"another version", R"({"version": 2, "notifications": []})"},
        {"a title of the wrong kind", R"({"version": 1, "notifications": [{"title": 5, "fireUtcTicks": 1}]})"},
        {"no time", R"({"version": 1, "notifications": [{"title": "a"}]})"},
        {"a time before the calendar", R"({"version": 1, "notifications": [{"title": "a", "fireUtcTicks": -1}]})"},
        {"a time after it", R"({"version": 1, "notifications": [{"title": "a", "fireUtcTicks": 3155378976000000000}]})"},
        {"an entry that is no record", R"({"version": 1, "notifications": [7]})"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Starting from an empty folder and a cleared log keeps an earlier case's moved file or
        // message from satisfying this one.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(engine::WriteFileAtomically(SchedulePath(), bytes));
        log.Clear();
        EXPECT_TRUE(Make()->Scheduled().empty());
        EXPECT_TRUE(log.Contains("is damaged"));
        int asides = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            asides += entry.path().filename().string().find(".damaged-") != std::string::npos;
        EXPECT_EQ(asides, 1);
    }
}

TEST_F(DesktopNotificationsTest, PastItsLimitFurtherNotificationsAreRefusedWithOneWarning) {
    DesktopNotifications notifications(DesktopNotifications::Def{folder, clock, display, false, 2});
    // With a limit of 2, n0 and n1 are kept while n2 and n3 are refused, and the two refusals
    // together log a single warning.
    for (int i = 0; i < 4; ++i) notifications.SendNotification(In(10 + i, "n" + std::to_string(i)));
    EXPECT_EQ(notifications.Scheduled().size(), 2u);
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.text.find("refusing more") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// Without a session bus the desktop has nowhere to show a notification: it is logged instead,
// and the library is not asked to start a bus of its own.
TEST_F(DesktopNotificationsTest, WithoutASessionBusNotificationsAreOnlyLogged) {
    // Copies the value, since the pointer from getenv may not survive a later setenv or unsetenv.
    // An unset variable gives nullopt, which keeps it distinct from one set to empty text.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto address = saved("DBUS_SESSION_BUS_ADDRESS");
    const auto runtime = saved("XDG_RUNTIME_DIR");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Clearing the address is not enough: D-Bus clients may also look for a socket named "bus" in
    // the runtime directory, so that is pointed at a folder without one.
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    {
        platform::notifications::LibnotifyDisplay libnotify("Pigmentus test");
        EXPECT_FALSE(platform::notifications::LibnotifyDisplay::HasSessionBus());
        EXPECT_FALSE(libnotify.Show("Your palette is drying out!", "Finish today's picture."));
        EXPECT_TRUE(log.Contains("no session bus"));
        EXPECT_TRUE(log.Contains("Your palette is drying out!: Finish today's picture."));
        libnotify.CloseAll();
    }
    // The environment belongs to the whole process, so later tests need it back. The address needs
    // no else branch because it is already unset, while the runtime directory was overwritten.
    if (address) setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
    if (runtime) setenv("XDG_RUNTIME_DIR", runtime->c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
