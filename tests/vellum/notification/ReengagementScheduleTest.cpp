// What one configured notification schedules when the app goes to the background: the fire
// times, the repetitions and the entries that are refused.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "NotificationFixture.h"
#include "vellum/notification/AndroidLocalPushNotification.h"
#include "vellum/notification/DurationText.h"

namespace {

using Vellum::DateTime;
using Vellum::TimeSpan;
using Vellum::Notification::AndroidLocalPushNotification;
using Vellum::Notification::LocalNotification;
using Vellum::Notification::NotificationImportance;

// Keeps the order of the service, so the comparison also checks the sequence of the firings.
std::vector<DateTime> FireTimes(const std::vector<LocalNotification>& sent) {
    std::vector<DateTime> times;
    for (const auto& n : sent) times.push_back(n.fireTime);
    return times;
}

// The first time counts as one of them: from 2 March 20:00 with a count of 3 come 2, 3 and 4
// March, each at 20:00.
std::vector<DateTime> DaysApart(const DateTime& first, int count) {
    std::vector<DateTime> times;
    for (int i = 0; i < count; ++i) times.push_back(first.AddDays(i));
    return times;
}

using ScheduleTest = NotificationFixture;

TEST_F(ScheduleTest, EachEntryFiresWhenItsDelayTimeAndRepeatSay) {
    // The two moments lie on either side of 19:00, so the same "time" entry falls on the next day
    // for one and on the same day for the other.
    const DateTime evening(2024, 3, 1, 20, 0, 0);
    const DateTime afternoon(2024, 3, 1, 18, 0, 0);
    struct Case {
        const char* name;
        nlohmann::ordered_json entry;  // "body" is added
        DateTime suspendedAt;
        std::vector<DateTime> fires;
        std::string warning;  // a line the log must hold; empty: none expected
    };
    // The delay picks the day and "time" the hour: 1 March 20:00 plus 1d is 2 March, and 12:00
    // makes that noon, 16 hours ahead and not 24. In "1dx3" the interval is 1d and the count 3,
    // the first firing included. 3000000 days are about 8,200 years, so only the first firing at
    // 21:00 still has a date; with 99999999d not even the first has one.
    const std::vector<Case> cases = {
        {"2h delay", {{"delay", "2h"}}, evening, {DateTime(2024, 3, 1, 22, 0, 0)}, ""},
        {"19:00 suspended at 20:00: tomorrow", {{"time", "19:00"}}, evening, {DateTime(2024, 3, 2, 19, 0, 0)}, ""},
        {"19:00 suspended at 18:00: today", {{"time", "19:00"}}, afternoon, {DateTime(2024, 3, 1, 19, 0, 0)}, ""},
        {"1d + 12:00: noon tomorrow", {{"delay", "1d"}, {"time", "12:00"}}, evening, {DateTime(2024, 3, 2, 12, 0, 0)}, ""},
        {"1dx3 on 1d", {{"delay", "1d"}, {"repeat", "1dx3"}}, evening, DaysApart(evening.AddDays(1), 3), ""},
        {"1d without a count: 100 and a warning", {{"delay", "1d"}, {"repeat", "1d"}}, evening,
         DaysApart(evening.AddDays(1), 100), "Repeat Count 100(MaxRepeatCount) is not recomended"},
        {"a count above 100 is cut to 100", {{"delay", "1d"}, {"repeat", "1dx5000"}}, evening,
         DaysApart(evening.AddDays(1), 100), "is cut to 100"},
        {"1dx0 dropped", {{"delay", "1d"}, {"repeat", "1dx0"}}, evening, {}, "The repeat count[0] is invalid"},
        {"0dx3 dropped", {{"delay", "1d"}, {"repeat", "0dx3"}}, evening, {}, "Fail to parse repeat interval for 0dx3"},
        {"1dx with no count dropped", {{"delay", "1d"}, {"repeat", "1dx"}}, evening, {}, "Fail to parse repeat count for 1dx"},
        {"upper-case repeat", {{"delay", "1d"}, {"repeat", "1DX2"}}, evening, DaysApart(evening.AddDays(1), 2), ""},
        {"no delay and no time: never valid", nlohmann::ordered_json::object(), evening, {}, ""},
        {"negative delay dropped", {{"delay", "-2h"}}, evening, {}, "Fail to parse delay for -2h"},
        {"a time that is no time of day", {{"time", "25:00"}}, evening, {}, "Fail to parse time for 25:00"},
        {"delay past the calendar's end", {{"delay", "99999999d"}}, evening, {}, ""},
        {"repeats past the calendar's end stop there", {{"delay", "1h"}, {"repeat", "3000000dx3"}}, evening,
         {DateTime(2024, 3, 1, 21, 0, 0)}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::ordered_json entry = c.entry;
        // The same valid body for each row, so that only delay, time and repeat decide what is
        // scheduled.
        entry["body"] = "Mix a new colour!";
        WriteSettings({{"notifications", {entry}}});
        SetLocalNow(c.suspendedAt);
        // Several rows expect similar warnings; a line left from an earlier row could satisfy a
        // later one.
        log.Clear();
        StartManager();
        Suspend();
        EXPECT_EQ(FireTimes(notifier->Scheduled()), c.fires);
        if (!c.warning.empty()) {
            EXPECT_TRUE(log.Contains(c.warning));
        }
        // Cancels this row's notifications, so the next row is compared against its own firings
        // only.
        Resume();
    }
}

TEST_F(ScheduleTest, TextsBadgeIconsAndChannelOfEachNotification) {
    // The three differ in delay, so the order is fixed: first a full entry with spaces around its
    // body, then one with an empty title, then one whose body is only white space.
    WriteSettings({{"notifications",
                    {{{"title", "Your palette is drying out!"}, {"body", "  Finish today's picture.  "}, {"badge", 3}, {"delay", "1h"}},
                     {{"title", ""}, {"body", "Your easel misses you."}, {"delay", "2h"}},
                     {{"title", "Blank"}, {"body", " \t "}, {"delay", "3h"}}}}});
    SetLocalNow(DateTime(2024, 3, 1, 20, 0, 0));
    StartManager();
    Suspend();
    const auto sent = notifier->Scheduled();
    ASSERT_EQ(sent.size(), 2u) << "the blank body is refused";
    EXPECT_EQ(sent[0].title, "Your palette is drying out!");
    EXPECT_EQ(sent[0].text, "Finish today's picture.") << "the body is trimmed";
    EXPECT_EQ(sent[0].badge, 3);
    EXPECT_EQ(sent[1].title, "Your easel misses you.") << "an empty title shows the body";
    // With the body moved up into the title, a fixed text fills its place instead of showing the
    // same words twice.
    EXPECT_EQ(sent[1].text, "Tap to play!");
    for (const auto& n : sent) {
        EXPECT_EQ(n.channelId, AndroidLocalPushNotification::ChannelId);
        EXPECT_EQ(n.smallIcon, "ic_stat_notify_small");
        EXPECT_EQ(n.largeIcon, "ic_stat_notify_large");
    }
    const auto channels = notifier->Channels();
    ASSERT_EQ(channels.size(), 1u);
    // Spelled out here, while the loop above compares with the constant, so a change of the
    // constant is noticed. Android keeps a user's choices by channel id, and a new spelling would
    // be a new channel.
    EXPECT_EQ(channels[0].id, "CHANEL_ID");
    EXPECT_EQ(channels[0].importance, NotificationImportance::High);
    EXPECT_EQ(notifier->PermissionRequests(), std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
}

// The scheduler takes whole seconds from now: a date is rounded to the nearest second, halves to
// even, and a date beyond an int of seconds stops there instead of wrapping into the past.
TEST_F(ScheduleTest, DatesBecomeWholeSecondsFromNow) {
    // Made directly, without manager or settings, so the dates below reach it exactly as given.
    AndroidLocalPushNotification android([] { return true; });
    SetLocalNow(DateTime(2024, 3, 1, 20, 0, 0));
    // Read once for all rows; the manual clock stands still, so SetNotification counts from this
    // same moment.
    const DateTime now = DateTime::Now();
    struct Case {
        TimeSpan ahead;
        TimeSpan sent;
    };
    // 10.5 s lies between 10 and 11 and goes to the even 10, 11.5 s goes to the even 12, and
    // 11.499 s is simply nearer to 11. 40,000 days are 3,456,000,000 s, more than an int holds, so
    // they stop at 2,147,483,647.
    const std::vector<Case> cases = {
        {TimeSpan::FromMilliseconds(10'500), TimeSpan::FromSeconds(10)},
        {TimeSpan::FromMilliseconds(11'500), TimeSpan::FromSeconds(12)},
        {TimeSpan::FromMilliseconds(11'499), TimeSpan::FromSeconds(11)},
        {TimeSpan::FromDays(40'000), TimeSpan::FromSeconds(2'147'483'647)},
    };
    for (const auto& c : cases) android.SetNotification("t", "m", 0, now + c.ahead);
    const auto sent = notifier->Scheduled();
    // Must hold before the loop, which indexes the sent list by the number of cases.
    ASSERT_EQ(sent.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(sent[i].fireTime - now, cases[i].sent) << i;
}

TEST(StandardDuration, ReadsThePlatformsTimeForms) {
    struct Case {
        const char* text;
        std::optional<TimeSpan> value;
    };
    // A number alone means days, so "3" is 72 hours and "12" is 288, not noon. Before a dot it is
    // days as well: "1.02:00" is 24 + 2 = 26 hours. After a colon form the hours end at 23 and the
    // minutes at 59, so "24:00" and "12:60" are refused, as are a minus sign and a number too
    // large to hold.
    const std::vector<Case> cases = {
        {"19:30", TimeSpan(19, 30, 0)},
        {" 7:05:09 ", TimeSpan(7, 5, 9)},
        {"1.02:00", TimeSpan(26, 0, 0)},
        {"3", TimeSpan(72, 0, 0)},
        {"12:00:00.5", TimeSpan(12, 0, 0) + TimeSpan::FromMilliseconds(500)},
        {"24:00", std::nullopt},
        {"12:60", std::nullopt},
        {"-1:00", std::nullopt},
        {"12", TimeSpan(288, 0, 0)},
        {"12:", std::nullopt},
        {"noon", std::nullopt},
        {"", std::nullopt},
        {"99999999999999:00", std::nullopt},
    };
    // Compares the optionals themselves, so refused text is told apart from a duration of zero.
    for (const auto& c : cases) EXPECT_EQ(Vellum::Notification::ParseStandardDuration(c.text), c.value) << c.text;
}

}  // namespace
