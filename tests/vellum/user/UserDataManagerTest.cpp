// The user-wide record: logins across midnights, the daily activation across 24-hour periods,
// the counters and their milestone events, scores, extension counters, coins, and the stored form.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "UserFixture.h"
#include "vellum/common/TempAssets.h"
#include "engine/app/Application.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/user/InGameItemLogger.h"
#include "vellum/user/UserDataManager.h"

namespace {

using Vellum::DateTime;
using Vellum::TimeSpan;
using Vellum::User::BestIs;
using Vellum::User::UserDataManager;

class UserDataManagerTest : public ::testing::Test, protected vellum_test::UserFixture {
protected:
    // The first call of a run starts the manager and writes the record, which is why some tests
    // call User() and ignore the result.
    UserDataManager& User() { return UserDataManager::Instance(); }
};

// The first login is kept as local time in digits, year first, while the install time is kept as
// Unix seconds in text. Ticks are steps of 100 ns, so dividing by 10,000,000 gives seconds since
// year 1, and the subtraction moves the start to 1970: 12:30 UTC becomes 1710073800.
TEST_F(UserDataManagerTest, FirstStartRecordsTheInstallAndOneLoginDay) {
    auto& user = User();
    EXPECT_FALSE(user.IsFirstLogin());  // Init set the first login to now
    EXPECT_EQ(user.Data().firstLongDateString, "20240310213000");
    EXPECT_EQ(user.Data().FirstInstallVersion, engine::Application::version());
    // 21:30 at UTC+9 is 12:30 UTC.
    EXPECT_EQ(user.Data().FirstInstallTime, std::to_string(DateTime(2024, 3, 10, 12, 30, 0).Ticks() / 10'000'000 -
                                                           62'135'596'800LL));
    // The first login of all counts as a new day, so total and streak both begin at 1.
    EXPECT_TRUE(user.Login());
    EXPECT_EQ(user.GetTotalLoginDays(), 1);
    EXPECT_EQ(user.GetContinuousLoginDays(), 1);
    EXPECT_EQ(user.GetLoginSummary(), "First Login: 2024/03/10 21:30\nLast Login:  2024/03/10 21:30");
}

TEST_F(UserDataManagerTest, LoginsCountCalendarDaysAndStreaks) {
    struct Case {
        const char* name;
        DateTime secondStart;
        bool newDay;
        int loginDays, streak;
    };
    // Dates are compared, not hours. From 21:30 to 00:01 is only 2 h 31 min and still a new day,
    // while 23:59 on the same date is not. Skipping a date adds a login day but puts the streak
    // back to 1, and a clock set back changes nothing.
    const std::vector<Case> cases = {
        {"same day, later", DateTime(2024, 3, 10, 23, 59, 0), false, 1, 1},
        {"one minute after midnight", DateTime(2024, 3, 11, 0, 1, 0), true, 2, 2},
        {"next day, later hour", DateTime(2024, 3, 11, 22, 0, 0), true, 2, 2},
        {"two days later", DateTime(2024, 3, 12, 0, 1, 0), true, 2, 1},
        {"clock set back", DateTime(2024, 3, 9, 12, 0, 0), false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has to begin without a record: the running state is restarted, the stored one
        // deleted, and the clock returned to the first evening before anyone logs in.
        data.Restart();
        Vellum::IOUtility::LocalPrefs::DeleteAll();
        SetLocal(DateTime(2024, 3, 10, 21, 30, 0));
        ASSERT_TRUE(User().Login());
        // The clock is set before the restart, so the whole second start runs at the new time.
        SetLocal(c.secondStart);
        Restart();
        EXPECT_EQ(User().Login(), c.newDay);
        EXPECT_EQ(User().GetTotalLoginDays(), c.loginDays);
        EXPECT_EQ(User().GetContinuousLoginDays(), c.streak);
    }
}

TEST_F(UserDataManagerTest, StreakGrowsDayByDayAndRestartsAfterAGap) {
    // Day 4 is missing, so the login on day 5 starts the streak again at 1 and day 6 makes it 2.
    // Both arrays need one entry for each of the six turns of the loop.
    const int dayOffsets[] = {0, 1, 2, 3, 5, 6};
    const int streaks[] = {1, 2, 3, 4, 1, 2};
    for (int i = 0; i < 6; ++i) {
        SetLocal(DateTime(2024, 3, 10 + dayOffsets[i], 8, 0, 0));
        Restart();
        EXPECT_TRUE(User().Login());
        EXPECT_EQ(User().GetContinuousLoginDays(), streaks[i]) << "day " << dayOffsets[i];
    }
    // The gap costs the streak but not the total, which counts the days with a login: six of the
    // seven that passed.
    EXPECT_EQ(User().GetTotalLoginDays(), 6);
}

TEST_F(UserDataManagerTest, DailyActivationCountsWhole24HourPeriodsAndIsSentOnce) {
    // Called for its effect: it records the install at 21:30, the moment from which the periods
    // are counted.
    User();
    struct Step {
        double hoursSinceInstall;
        // Events seen so far, not per step. It stays 1 at 47 h, because 47 / 24 is still one whole
        // period and day 1 has been sent.
        int sent001;
    };
    // 23 h crosses midnight (a new calendar day) but is still day 0; 25 h is day 1.
    const Step steps[] = {{23, 0}, {25, 1}, {47, 1}};
    for (const auto& step : steps) {
        SetLocal(DateTime(2024, 3, 10, 21, 30, 0).AddHours(step.hoursSinceInstall));
        User().CheckDailyActivationEvent();  // what every resume runs
        EXPECT_EQ(recorder->CountOf("daily_activation_001"), step.sent001) << step.hoursSinceInstall << " h";
    }
    // The day of the install has no event of its own.
    EXPECT_EQ(recorder->CountOf("daily_activation_000"), 0);
    Restart();  // the start-up check: day 1 was sent already, in an earlier run
    User();
    EXPECT_EQ(recorder->CountOf("daily_activation_001"), 0);
    // 22:00 on the 12th is 48.5 h after the install, which is day 2. The full list of names is
    // compared, so a repeated day 1 would show up too.
    SetLocal(DateTime(2024, 3, 12, 22, 0, 0));
    Restart();
    User();
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"daily_activation_002"});
}

TEST_F(UserDataManagerTest, PlayAndContinueCountersTakeOnlyNonNegativeDeltas) {
    struct Case {
        bool isSuccess;
        int delta;
        bool throws;
        int games, cleared;
    };
    // The cases build on each other, so the expected numbers are running totals: 0, 0, 1, 2, 5
    // games, of which only the single success counts as cleared.
    const Case cases[] = {
        {true, -1, true, 0, 0}, {true, 0, false, 0, 0}, {true, 1, false, 1, 1},
        {false, 1, false, 2, 1}, {false, 3, false, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta) + (c.isSuccess ? " cleared" : " failed"));
        if (c.throws) {
            // A negative delta is refused before anything is counted, as the totals checked below
            // are still 0.
            EXPECT_THROW(User().IncrementGamePlayCount(c.isSuccess, c.delta), std::invalid_argument);
            EXPECT_THROW(User().IncrementContinueCount(c.delta), std::invalid_argument);
        } else {
            // Returns the new total of games, not the delta.
            EXPECT_EQ(User().IncrementGamePlayCount(c.isSuccess, c.delta), c.games);
            User().IncrementContinueCount(c.delta);
        }
        EXPECT_EQ(User().GetTotalGames(), c.games);
        EXPECT_EQ(User().GetTotalClearedGames(), c.cleared);
        EXPECT_EQ(User().GetTotalContinues(), c.games);  // the same deltas went to the continues
        EXPECT_EQ(User().GetCurrentGames(), c.games);
    }
    Restart();
    EXPECT_EQ(User().GetTotalGames(), 5);
    EXPECT_EQ(User().GetTotalContinues(), 5);
    EXPECT_EQ(User().GetCurrentGames(), 0);  // this run's count starts afresh
}

TEST_F(UserDataManagerTest, ZeroDeltaWritesNothing) {
    User();
    // The stored text is taken after the record exists. Comparing the whole text catches any field
    // that a zero delta might touch.
    const std::string before = Stored("UserData");
    User().IncrementGamePlayCount(true, 0);
    User().IncrementContinueCount(0);
    EXPECT_EQ(Stored("UserData"), before);
}

TEST_F(UserDataManagerTest, StageClearMilestonesAreSentOnceAtTheirCounts) {
    for (int cleared = 1; cleared <= 11; ++cleared) {
        User().IncrementGamePlayCount(true, 1);
        // The count is passed in by the caller, who has to raise the total first for the milestone
        // to match.
        User().CheckStageClearEvent(User().GetTotalClearedGames());
        EXPECT_EQ(recorder->CountOf("stage_clear_010"), cleared >= 10 ? 1 : 0) << cleared;
    }
    User().CheckStageClearEvent(10);  // a milestone reached again is not sent again
    // The milestones on the way to 11 are 1, 5 and 10, and each name appears once although the
    // check ran twelve times.
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"stage_clear_001", "stage_clear_005", "stage_clear_010"}));
}

TEST_F(UserDataManagerTest, ScoresReportTheirBandAndNewBests) {
    struct Case {
        int score;
        const char* band;
        bool best;
    };
    // The record carries over from case to case, so 30 is no best after 51. The upper end belongs
    // to its band: 10 is still in 0~10, and 11 opens the next. A score below zero falls into the
    // lowest band.
    const Case cases[] = {{10, "0~10", true}, {11, "11~20", true}, {51, "51~", true}, {-3, "0~10", false},
                          {30, "21~30", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // Empties the recorder so that index 0 below is the event of this case.
        recorder->ClearRecordedEvents();
        EXPECT_EQ(User().RegisterScore(c.score, -2), c.best);
        ASSERT_GE(recorder->RecordedEvents().size(), 1u);
        const auto& post = recorder->RecordedEvents()[0];
        EXPECT_EQ(post.name, "post_score");
        EXPECT_EQ(post.parameters["score_group"], c.band);
        EXPECT_EQ(post.parameters["continue_count"], 0);  // a negative count is taken as none
        EXPECT_EQ(recorder->CountOf("post_best_score"), c.best ? 1 : 0);
    }
    EXPECT_EQ(User().GetBestScore(), 51);
    // The negative score is added like the others: 10 + 11 + 51 - 3 + 30 = 99.
    EXPECT_EQ(User().GetTotalScore(), 10 + 11 + 51 - 3 + 30);
    // Registering a score also counts as a game played, so five scores give five games.
    EXPECT_EQ(User().GetTotalGames(), 5);
    EXPECT_EQ(User().GetTotalContinues(), 0);
}

TEST_F(UserDataManagerTest, ScoreGroupsFromTheSettingsAreSorted) {
    vellum_test::TempAssets assets;
    // The limits are given in the wrong order on purpose. Once sorted to 20, 100, a score of 50
    // lies above the first and within the second, hence 21~100.
    assets.WriteSettings("UserDataManager", R"({"scoreGroups": [100, 20]})");
    // Settings are picked up at a start, so the restart has to come after the file is written.
    Restart();
    User().RegisterScore(50, 0);
    EXPECT_EQ(recorder->RecordedEvents()[0].parameters["score_group"], "21~100");
}

TEST_F(UserDataManagerTest, ExtensionCountersKeepTotalAndBest) {
    // The first value is a best in either direction. Were a new counter read as 0, then 5 could
    // never be the least.
    EXPECT_TRUE(User().RegisterParameter("Distance", 5, BestIs::Least));
    EXPECT_FALSE(User().RegisterParameter("Distance", 5, BestIs::Least));  // not smaller than 5
    EXPECT_TRUE(User().RegisterParameter("Distance", 4, BestIs::Least));
    EXPECT_TRUE(User().RegisterParameter("Combo", 3, BestIs::Highest));
    EXPECT_FALSE(User().RegisterParameter("Combo", 2, BestIs::Highest));
    // Event names use the counter's name in lower case. Every call sends the plain event, and a
    // new best adds a second one after it, so the lone post_ext_distance in the middle is the call
    // that repeated 5.
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"post_ext_distance", "post_ext_distance_best",
                                                           "post_ext_distance", "post_ext_distance",
                                                           "post_ext_distance_best", "post_ext_combo",
                                                           "post_ext_combo_best", "post_ext_combo"}));
    Restart();
    // All values go into the total, best or not: 5 + 5 + 4 = 14, and 3 + 2 = 5 for Combo.
    EXPECT_EQ(User().GetTotalValue("Distance"), 14);
    EXPECT_EQ(User().GetBestValue("Distance"), 4);
    EXPECT_EQ(User().GetBestValue("Combo"), 3);
    EXPECT_EQ(User().GetTotalValue("Missing"), 0);
    // Keys and values are two lists matched by position, in the order in which the counters were
    // first registered.
    EXPECT_EQ(User().ExtensionValueKeys(), (std::vector<std::string>{"Distance", "Combo"}));
    EXPECT_EQ(User().TotalExtensionValue(), (std::vector<int>{14, 5}));
}

TEST_F(UserDataManagerTest, CoinsAreSpentOnlyFromTheBalanceAndEveryChangeIsLogged) {
    auto& gem = User().GetVirtualCoin("gem");
    int changes = 0;
    gem.OnChanged.Add([&] { ++changes; });
    User().EarnVirtualCoin(gem, 2);
    // More than the balance is refused as a whole, and so is an amount of zero. Neither touches
    // the coins, calls OnChanged or logs an event.
    EXPECT_FALSE(User().SpendVirtualCoin(gem, 3));
    EXPECT_FALSE(User().SpendVirtualCoin(gem, 0));
    EXPECT_EQ(gem.Current(), 2);
    EXPECT_TRUE(User().SpendVirtualCoin(gem, 2));
    EXPECT_EQ(gem.Current(), 0);
    // Accumulation adds up what was earned and is not lowered by spending, so it reads 2 while the
    // balance is 0.
    EXPECT_EQ(gem.Accumulation(), 2);
    EXPECT_EQ(changes, 2);
    const auto& events = recorder->RecordedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "virtualcoin_get");
    EXPECT_EQ(events[0].parameters, (nlohmann::ordered_json{{"virtualcoin_id", "gem"}, {"quantity", 2}}));
    EXPECT_EQ(events[1].name, "virtualcoin_consume");
    // Spending is logged as a negative quantity, though the caller passes a positive amount.
    EXPECT_EQ(events[1].parameters["quantity"], -2);

    Restart();
    EXPECT_EQ(User().GetVirtualCoin("gem").Accumulation(), 2);
    // Asking twice for one name gives the same object, so a reference held by a caller sees later
    // changes.
    EXPECT_EQ(&User().GetVirtualCoin("gem"), &User().GetVirtualCoin("gem"));
    EXPECT_EQ(User().GetVirtualCoin("Gem").Current(), 0);  // names compare exactly
}

TEST_F(UserDataManagerTest, ItemLogLeavesOutTheTypesSwitchedOff) {
    auto& logger = Vellum::User::InGameItemLogger::Instance();
    // Switches off only the consume side of this type. Getting coins is still logged, which is why
    // virtualcoin_get is in the list below.
    logger.LogOmmitTypeForConsume().insert("virtualcoin");
    logger.GetSkin("hat");
    logger.ConsumeVirtualCoin(4);
    logger.GetVirtualCoin(4);
    logger.ConsumeItem("potion", "red", 1);
    // A quantity of zero logs nothing, so potion_get is absent from the names.
    logger.GetItem("potion", "red", 0);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"skin_get", "virtualcoin_get", "potion_consume"}));
    // A coin logged without a name goes under the id default.
    EXPECT_EQ(recorder->RecordedEvents()[1].parameters["virtualcoin_id"], "default");
    EXPECT_EQ(recorder->RecordedEvents()[2].parameters["quantity"], -1);
}

TEST_F(UserDataManagerTest, ResetDataForgetsTheRecordUntilTheNextStart) {
    User().Login();
    User().IncrementGamePlayCount(true, 4);
    // The new date does not show until the restart, when the emptied record takes its first login
    // from the clock.
    SetLocal(DateTime(2024, 4, 1, 9, 0, 0));
    User().ResetData();
    EXPECT_EQ(Stored("UserData"), "");
    EXPECT_EQ(User().GetTotalGames(), 0);
    // The running manager keeps an empty record after the reset and does not fill in the first
    // login by itself.
    EXPECT_TRUE(User().IsFirstLogin());  // not set again until the next start

    Restart();
    EXPECT_EQ(User().GetTotalGames(), 0);
    EXPECT_EQ(User().Data().firstLongDateString, "20240401090000");
    // The login of March is forgotten, so this one is a first day again and the total is 1, not 2.
    EXPECT_TRUE(User().Login());
    EXPECT_EQ(User().GetTotalLoginDays(), 1);
}

TEST_F(UserDataManagerTest, StoredRecordKeepsItsFieldOrderAndSurvivesDamage) {
    User().Login();
    User().IncrementTotalSessions();
    // An ordered_json keeps the fields as they stand in the text. The plain json type would sort
    // them by name and hide a changed order.
    const auto stored = nlohmann::ordered_json::parse(Stored("UserData"));
    std::vector<std::string> fields;
    for (const auto& item : stored.items()) fields.push_back(item.key());
    EXPECT_EQ(fields, (std::vector<std::string>{"TotalGames", "TotalClearedGames", "TotalLoginDays",
                                                "ContinuousLoginDays", "firstLongDateString", "lastLongDateString",
                                                "TotalSessions", "BestScore", "TotalScore", "TotalContinues",
                                                "FirstInstallVersion", "FirstInstallTime", "ExtensionValueKeys",
                                                "ExtensionValues", "VirtualCoins"}));
    EXPECT_EQ(stored["TotalSessions"], 1);

    struct Case {
        const char* name;
        const char* record;
        int totalGames;
        // True when the first login in the record, 20240101000000, is still there after the start.
        // Otherwise the field holds the time of that start.
        bool firstLoginKept;
    };
    // Damage is handled at two levels. A wrong type or a negative balance drops the whole record,
    // so even the valid TotalGames of 4 becomes 0. A bad date or lists of unequal length are
    // mended on their own, and the 4 survives.
    const Case cases[] = {
        {"a counter of the wrong kind: a fresh record", R"({"TotalGames": "many"})", 0, false},
        {"a negative coin balance: a fresh record", R"({"TotalGames": 4, "VirtualCoins": [{"key": "g", "current": -5}]})",
         0, false},
        {"an unreadable date reads as none: set again", R"({"TotalGames": 4, "firstLongDateString": "yesterday"})", 4,
         false},
        {"lists of different lengths are cut", R"({"TotalGames": 4, "ExtensionValueKeys": ["a", "b"],
            "ExtensionValues": [{"Best": 1, "Total": 2}], "firstLongDateString": "20240101000000"})", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the stored text behind the manager's back. The restart that follows makes the
        // next User() read it.
        Vellum::IOUtility::LocalPrefs::SaveEncryptedString("UserData", c.record);
        Restart();
        EXPECT_EQ(User().GetTotalGames(), c.totalGames);
        EXPECT_EQ(User().Data().firstLongDateString == "20240101000000", c.firstLoginKept);
        // The lists are matched by position, so their lengths must agree after every load: two
        // keys with one value are cut to one of each.
        EXPECT_EQ(User().Data().ExtensionValueKeys.size(), User().Data().ExtensionValues.size());
    }
}

}  // namespace
