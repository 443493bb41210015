// The manager's life: where its configuration comes from, suspend and resume, the master switch
// and what push messaging may write to the log.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "NotificationFixture.h"
#include "vellum/analytics/sdk/PushMessagingSdk.h"
#include "vellum/analytics/services/FirebaseAnalytics.h"
#include "vellum/remote_config/RemoteConfigManager.h"

namespace {

using Vellum::DateTime;
using Vellum::RemoteConfig::TaskStatus;

// The innermost braces make one object and the pair around them makes the array that holds it;
// with one pair less, nlohmann would read "notifications" as the object itself. The default delay
// keeps the entry valid where a test cares only about its title.
nlohmann::ordered_json OneNotification(const std::string& title, const std::string& delay = "2h") {
    return {{"notifications", {{{"title", title}, {"body", "Come back and paint"}, {"delay", delay}}}}};
}

// Keeps order and duplicates, so a repeated notification appears once for each firing.
std::vector<std::string> Titles(const std::vector<Vellum::Notification::LocalNotification>& sent) {
    std::vector<std::string> titles;
    for (const auto& n : sent) titles.push_back(n.title);
    return titles;
}

using ManagerTest = NotificationFixture;

TEST_F(ManagerTest, SuspendSchedulesTheWholeSetAndResumeCancelsAll) {
    // A's "1dx2" gives two firings and B gives one, hence the 3 in the log line. The null between
    // them must be skipped without costing B its place.
    WriteSettings({{"notifications",
                    {{{"title", "A"}, {"body", "a"}, {"delay", "1d"}, {"repeat", "1dx2"}},
                     nullptr,
                     {{"title", "B"}, {"body", "b"}, {"time", "19:00"}}}}});
    SetLocalNow(DateTime(2024, 3, 1, 20, 0, 0));
    StartManager();
    EXPECT_EQ(notifier->ScheduledCancels(), 1) << "Init clears what an earlier run left";
    EXPECT_EQ(notifier->DisplayedCancels(), 1);
    EXPECT_TRUE(notifier->Scheduled().empty()) << "nothing is scheduled while the app is in front";

    Suspend();
    EXPECT_EQ(Titles(notifier->Scheduled()), (std::vector<std::string>{"A", "A", "B"}));
    EXPECT_TRUE(log.Contains("Schedule and save 3 notifications in total."));

    Resume();
    EXPECT_TRUE(notifier->Scheduled().empty());
    // The counts run on from the start: one from Init and one for the whole trip to the background
    // and back.
    EXPECT_EQ(notifier->ScheduledCancels(), 2);
    EXPECT_EQ(notifier->DisplayedCancels(), 2);

    // The next trip schedules anew from the later time; nothing of the first trip remains.
    clock.AdvanceTicks(TimeSpan::TicksPerHour);
    Suspend();
    const auto second = notifier->Scheduled();
    ASSERT_EQ(second.size(), 3u);
    // The clock went from 20:00 to 21:00 on 1 March, so the one-day delay now ends at 21:00 on 2
    // March; an entry kept from the first trip would still say 20:00.
    EXPECT_EQ(second[0].fireTime, DateTime(2024, 3, 2, 21, 0, 0));
}

TEST_F(ManagerTest, AConfigurationWithoutValidEntriesInstallsNothing) {
    struct Case {
        const char* name;
        std::string defaultText;
        const char* diagnostic;
    };
    // The first two texts fail as a whole: one member of the wrong kind rejects the document, not
    // just its entry. The third reads, but a blank body and a repeat count of 0 refuse both
    // entries, which has a diagnostic of its own.
    const std::vector<Case> cases = {
        {"not JSON", "{notifications", "NO reengagement notifications."},
        {"a member of the wrong kind", R"({"notifications": [{"body": 5, "delay": "1h"}]})", "NO reengagement notifications."},
        {"only invalid entries", R"({"notifications": [{"body": " ", "delay": "1h"}, {"body": "x", "repeat": "1dx0", "delay": "1h"}]})",
         "NO valid reengagement notifications. The config may be wrong."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written directly because WriteSettings of the fixture dumps a JSON document, and broken
        // text could not pass through it as the default.
        assets.WriteSettings("ReengagementNotificationManager",
                             nlohmann::ordered_json{{"defaultReengagementRemoteConfigJson", c.defaultText},
                                                    {"showsDebugLog", true}}
                                 .dump());
        // Must come before StartManager, which logs the diagnostic. Two rows expect the same line,
        // so without clearing, the second could pass on what the first one logged.
        log.Clear();
        Manager& manager = StartManager();
        EXPECT_FALSE(manager.ReengagementConfig().has_value());
        EXPECT_TRUE(log.Contains(c.diagnostic));
        Suspend();
        EXPECT_TRUE(notifier->Scheduled().empty());
        // Brings the shared status detector back to the front, so that the next row's Suspend is
        // again a change of state.
        Resume();
    }
}

TEST_F(ManagerTest, SwitchedOffItTouchesNoNotificationService) {
    // The entry is valid and local (the first false); only the second false, useNotifications,
    // keeps it from being scheduled.
    WriteSettings(OneNotification("A"), false, false);
    StartManager();
    Suspend();
    EXPECT_TRUE(notifier->Channels().empty());
    EXPECT_TRUE(notifier->Scheduled().empty());
    Resume();
    // Zero, where a manager that is switched on already counts one cancel from Init: neither Init
    // nor Resume may reach the service.
    EXPECT_EQ(notifier->ScheduledCancels(), 0);
}

// Release builds (and debug builds set to it) read the remote value after the fetch, whatever
// its outcome; without a value that reads, the packaged default is used.
TEST_F(ManagerTest, TheRemoteValueWinsAndAFailedFetchFallsBackToThePackagedDefault) {
    struct Case {
        const char* name;
        bool fetchSucceeds;
        std::string remoteValue;  // empty: the key is absent
        std::string installedTitle;
    };
    const std::vector<Case> cases = {
        {"fetch fails", false, "", "packaged"},
        {"fetched, no value", true, "", "packaged"},
        {"fetched value", true, OneNotification("remote").dump(), "remote"},
        {"fetched value that does not read", true, "[1, 2", "packaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The true sets modeInDevelopmentBuild to 1, which makes this debug world wait for the
        // remote value instead of taking the default directly.
        WriteSettings(OneNotification("packaged"), true);
        // Each row needs a fetch that is still open. A remote config kept from the row before
        // could already be done, and the check below that nothing is installed yet would lose its
        // ground.
        Vellum::RemoteConfig::RemoteConfigManager::ResetForTesting();
        Manager& manager = StartManager();
        EXPECT_FALSE(manager.ReengagementConfig().has_value()) << "nothing before the fetch ends";
        if (c.fetchSucceeds) {
            platform::remote_config::Entries fetched;
            if (!c.remoteValue.empty()) fetched["reengagement"] = c.remoteValue;
            services.remoteConfig().CompleteFetches(fetched);
        } else {
            services.remoteConfig().FailFetches(TaskStatus::Faulted);
        }
        // The outcome of the fetch may need some frames to reach the manager, so the world is
        // stepped until a config is there. ASSERT ends the test at the limit, as the lines below
        // need the config.
        ASSERT_TRUE(world.StepUntil([&] { return manager.ReengagementConfig().has_value(); }, 10));
        Suspend();
        EXPECT_EQ(Titles(notifier->Scheduled()), std::vector<std::string>{c.installedTitle});
        Resume();
    }
}

TEST_F(ManagerTest, ThePackagedDefaultFollowsTheDeviceLanguage) {
    assets.WriteSettings("ReengagementNotificationManager",
                         nlohmann::ordered_json{{"defaultReengagementRemoteConfigJson", OneNotification("en").dump()},
                                                {"defaultReengagementRemoteConfigJsonByLanguage",
                                                 {{"ja", OneNotification("ja").dump()}, {"zh", OneNotification("zh").dump()}}}}
                             .dump());
    struct Case {
        engine::SystemLanguage language;
        const char* title;
    };
    // Japanese and simplified Chinese find their keys "ja" and "zh". English and Unknown have no
    // key in the map and get the plain default, whose title is "en".
    for (const Case& c : {Case{engine::SystemLanguage::Japanese, "ja"}, Case{engine::SystemLanguage::ChineseSimplified, "zh"},
                          Case{engine::SystemLanguage::English, "en"}, Case{engine::SystemLanguage::Unknown, "en"}}) {
        engine::Application::SetSystemLanguage(c.language);
        // A new manager for each row, so that the default is chosen again under the language just
        // set; the asset itself stays the same.
        StartManager();
        Suspend();
        EXPECT_EQ(Titles(notifier->Scheduled()), std::vector<std::string>{c.title});
        Resume();
    }
    // The override belongs to Application and the fixture's TearDown does not clear it; left in
    // place, it would carry over into later tests of the same process.
    engine::Application::ClearSystemLanguageOverride();
}

// The shipped asset: its default reads in every language and holds three come-back messages.
TEST(ShippedSettings, ThePackagedDefaultHoldsThreeValidMessagesInEachLanguage) {
    engine::testing::World world;
    // PIG_SOURCE_DIR is joined to the next literal by the compiler, so the build must define it as
    // a quoted string.
    engine::Application::SetAssetsPath(PIG_SOURCE_DIR "/assets");
    auto manager = Vellum::Notification::ReengagementNotificationManager::LoadFromResources();
    ASSERT_NE(manager, nullptr);
    std::vector<std::string> texts = {manager->defaultReengagementRemoteConfigJson};
    for (const auto& [language, text] : manager->defaultReengagementRemoteConfigJsonByLanguage) texts.push_back(text);
    // The plain default and two languages; adding a language to the asset means raising this
    // number.
    EXPECT_EQ(texts.size(), 3u);
    for (const std::string& text : texts) {
        auto config = Vellum::Notification::ReengagementRemoteConfig::Parse(text);
        ASSERT_TRUE(config.has_value());
        // Counts the entries that pass validation, not those written, so a mistyped delay in one
        // language shows here as 2.
        EXPECT_EQ(config->GetValidNotifications().size(), 3u);
    }
}

// Push messaging: the registration token is a secret and never reaches the log; a message's
// parts are written as diagnostics, with what could forge a log line escaped.
TEST_F(ManagerTest, PushTokenStaysOutOfTheLogAndMessagesAreDescribed) {
    WriteSettings(OneNotification("A"));
    StartManager();
    services.analytics().AnalyticsStart().Open();
    Vellum::Analytics::FirebaseAnalytics::Instance().Activate(true);

    std::string token;
    std::mutex tokenMutex;
    // The spy learns the token, which the test needs to search the log for it. The callback may
    // come on another thread, hence the mutex around each use of the token.
    const int spy = Vellum::Analytics::Sdk::PushMessagingSdk::Current()->Subscribe(
        [&](const std::string& t) {
            std::lock_guard lock(tokenMutex);
            token = t;
        },
        {});
    // Ten seconds of real time, shared by both waiting loops: the second gets what the first
    // leaves. Stepping runs the main thread's work, and the short sleep lets other threads get on
    // with theirs.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!log.Contains("Received a registration token") && std::chrono::steady_clock::now() < until) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(log.Contains("Received a registration token"));
    {
        std::lock_guard lock(tokenMutex);
        // Guards the search below: an empty token would be found at position 0 of every line, and
        // a very short one could match by chance.
        ASSERT_GE(token.size(), 32u);
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
    }
    // The callback holds references to the local token and mutex, so it must be gone before they
    // are.
    Vellum::Analytics::Sdk::PushMessagingSdk::Current()->Unsubscribe(spy);

    Vellum::Analytics::Sdk::PushMessage message;
    message.notification = Vellum::Analytics::Sdk::PushNotificationContent{"Sale", "New palettes", "news"};
    message.from = "/topics/all";
    // The line break inside the value must come out as the four characters \x0a, so "Forged line"
    // cannot start a line of its own. The breaks the description itself puts after "data:" stay
    // real ones.
    message.data = {{"skin", "leaf\nForged line"}};
    services.analytics().PushMessaging().Deliver(message);
    while (!log.Contains("Received a new message") && std::chrono::steady_clock::now() < until) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(log.Contains("title: Sale"));
    EXPECT_TRUE(log.Contains("body: New palettes"));
    EXPECT_TRUE(log.Contains("android channel_id: news"));
    EXPECT_TRUE(log.Contains("from: /topics/all"));
    EXPECT_FALSE(log.Contains("link: ")) << "a message without a link says nothing of one";
    EXPECT_TRUE(log.Contains("data:\n  skin: leaf\\x0aForged line"));
}

}  // namespace
