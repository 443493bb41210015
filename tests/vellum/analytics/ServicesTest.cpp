/*
 * Checks how events are renamed, written out, filtered and held back on their way to the social,
 * log, attribution and analytics services. Fakes installed for a scope record what the wrappers
 * pass on. The social cases compare names and parameters after the translation, and the adapter
 * cases only ask which keys the default filters accept. The last group leaves the fake's
 * dependency check unanswered until the test chooses, so that callbacks, time limits and held
 * events can be watched while simulated frames pass.
 */
#include <functional>
#include <map>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "vellum/analytics/adapters/AdjustAnalyticsAdapter.h"
#include "vellum/analytics/adapters/FirebaseAnalyticsAdapter.h"
#include "vellum/analytics/adapters/LogAnalyticsAdapter.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/analytics/services/FacebookAnalytics.h"
#include "vellum/analytics/services/FirebaseAnalytics.h"
#include "vellum/analytics/FakeSdks.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/TempAssets.h"

namespace {

using namespace Vellum::Analytics;
using Vellum::Analytics::Sdk::DependencyStatus;
using Vellum::Analytics::Sdk::TypedValue;
using Keys = DefaultEventKeys;

TEST(FacebookAnalyticsTest, EventsReachTheSocialServiceRenamed) {
    // Installed before Activate, so that the wrapper starts on the fake. The fake calls back
    // inside InitializeAsync, which is why the activation can be asserted without stepping a
    // frame.
    vellum_test::Installed<Sdk::SocialSdk, vellum_test::FakeSocialSdk> social;
    FacebookAnalytics::Instance().Activate(true);
    ASSERT_TRUE(FacebookAnalytics::Instance().IsActivated());
    using Params = std::map<std::string, TypedValue>;
    struct Case {
        const char* name;
        std::function<void()> send;
        std::string event;
        // The amount passed beside the parameters: an integer score of 4 becomes 4.0, while the
        // first clear has none although its failure count is a number too.
        std::optional<float> valueToSum;
        // An event without parameters must arrive with nullopt, not with an empty map. Booleans
        // arrive as the integers 1 and 0, and the rate event gains a maximum rating of 5 that the
        // sender did not pass.
        std::optional<Params> params;
    } cases[] = {
        {"rate", [] { FacebookAnalytics::Instance().SendEvent(Keys::PostRateScoreKey(), {std::int32_t{4}}); },
         "fb_mobile_rate", 4.0f, Params{{"score", std::int32_t{4}}, {"fb_max_rating_value", std::int32_t{5}}}},
        {"stage end", [] { FacebookAnalytics::Instance().SendEvent(Keys::EndStageKey(), {std::string("1-3"), true}); },
         "stage_end", std::nullopt, Params{{"fb_level", std::string("1-3")}, {"fb_success", std::int32_t{1}}}},
        {"first clear", [] { FacebookAnalytics::Instance().SendEvent(Keys::FirstClearStageKey(), {std::string("1"), std::int32_t{2}}); },
         "fb_mobile_level_achieved", std::nullopt, Params{{"fb_level", std::string("1")}, {"failure_count", std::int32_t{2}}}},
        {"achievement", [] { FacebookAnalytics::Instance().SendEvent(Keys::UnlockAchievementKey(), {std::string("gold")}); },
         "fb_mobile_achievement_unlocked", std::nullopt, Params{{"fb_content_id", std::string("gold")}}},
        {"tutorial", [] { FacebookAnalytics::Instance().SendEvent(Keys::CompleteTutorialKey(), {false}); },
         "fb_mobile_tutorial_completion", std::nullopt, Params{{"fb_success", std::int32_t{0}}}},
        {"a 64-bit score is summed", [] { FacebookAnalytics::Instance().SendEvent(Keys::PostStageScoreKey(), {std::string("1"), std::int64_t{7}, std::int32_t{0}}); },
         "post_score", 7.0f, Params{{"fb_level", std::string("1")}, {"score", std::int64_t{7}}, {"continue_count", std::int32_t{0}}}},
        {"no parameters", [] { FacebookAnalytics::Instance().SendEvent(Keys::Play10TimesKey(), {}); },
         "play_10_times", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One activated service serves the whole table, so the record is emptied first; a size of
        // 1 then shows that this case alone sent exactly one event.
        social->events.clear();
        c.send();
        ASSERT_EQ(social->events.size(), 1u);
        EXPECT_EQ(social->events[0].name, c.event);
        EXPECT_EQ(social->events[0].valueToSum, c.valueToSum);
        EXPECT_EQ(social->events[0].params, c.params);
    }
    // Instance() hands out shared state, so it is reset here rather than left activated for
    // whatever test follows.
    FacebookAnalytics::ResetForTesting();
}

TEST(LogAnalyticsAdapterTest, OneLinePerEvent) {
    Adapters::LogAnalyticsAdapter adapter;
    engine::LogCapture log;
    EXPECT_TRUE(adapter.SendEvent(Keys::EndStageKey(), "1-3", true));
    // The caller passes only values; the names level_name and success come from the key, and a
    // boolean is written as True with a capital.
    EXPECT_TRUE(log.Contains("AnalyticsEvent:stage_end, level_name=1-3, success=True"));
    EXPECT_EQ(Adapters::LogAnalyticsAdapter::Line(Keys::IntervalFromLastInterstitialKey(), {0.25}),
              "AnalyticsEvent:interval_from_last_interstitial, interval=0.25");
    // This key is sent with a single value elsewhere in these tests; a surplus value raises
    // out_of_range instead of being dropped from the line.
    EXPECT_THROW(adapter._SendEvent(Keys::StartStageKey(), {std::string("a"), std::string("b")}), std::out_of_range);
}

TEST(ServiceAdaptersTest, DefaultFiltersOfTheAttributionAndAnalyticsAdapters) {
    vellum_test::TempAssets assets;
    // Packed before the adapters are created, so that the configured tokens can count: stage_start
    // has one and is accepted for attribution, stage_end has none and is refused.
    assets.WriteSettings("AdjustEventManager",
                         R"({"adjustEvents": [{"id": "ad_revenue_paid", "token": "t1"}, {"id": "stage_start", "token": "t2"}]})");
    auto attribution = Adapters::AdjustAnalyticsAdapter::CreateDefault();
    auto analytics = Adapters::FirebaseAnalyticsAdapter::CreateDefault();
    struct Case {
        const IEventKey* key;
        bool attributionTakes, analyticsTakes;
    } cases[] = {
        {&Keys::PaidAdRevenue(), false, true},  // a token is configured, and still never
        {&Keys::StartStageKey(), true, true},
        {&Keys::EndStageKey(), false, true},
        {&Keys::RegisterInstallerKey(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key->EventName());
        // Follows the adapter's own rule that one accepting filter is enough, but asks the filters
        // directly, so nothing is sent and no service has to be started.
        auto accepted = [&](const Adapters::FilteredAnalyticsAdapter& adapter) {
            for (const auto& f : adapter.Filters())
                if (f->IsTargetEventKey(*c.key)) return true;
            return false;
        };
        EXPECT_EQ(accepted(*attribution), c.attributionTakes);
        EXPECT_EQ(accepted(*analytics), c.analyticsTakes);
    }
}

// The analytics service starts when the test answers its dependency check.
class FirebaseWaitTest : public testing::Test {
protected:
    // Members are destroyed in reverse order, so the fake is taken out of its slot while the world
    // still exists.
    engine::testing::World world;
    vellum_test::Installed<Sdk::AnalyticsSdk, vellum_test::FakeAnalyticsSdk> sdk;
    void SetUp() override {
        // Created and given one frame before the activation, because the service's answer may come
        // on another thread and is taken over in a later step of the world.
        Vellum::MainThreadActionContainer::Instance();
        world.Step();
        // Leaves the service activating: the fake only stores the callback of the dependency
        // check, so nothing moves on until a test calls AnswerCheck.
        FirebaseAnalytics::Instance().Activate(true);
    }
};

TEST_F(FirebaseWaitTest, ATimeOutThatRunsOutAnswersFalseOnce) {
    std::vector<bool> answers;
    FirebaseAnalytics::Instance().DoAfterActivated([&](bool ok) { answers.push_back(ok); }, 2.0f);
    world.Step(100, 0.01);  // one second
    EXPECT_TRUE(answers.empty());
    // Brings the total to 2.5 seconds, past the limit of 2.0, so the waiting callback is answered
    // with false.
    world.Step(150, 0.01);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // A late success must not reach the same callback again; the five frames give such a second
    // call time to show up.
    sdk->AnswerCheck(DependencyStatus::Available);
    world.Step(5);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "answered once";
}

TEST_F(FirebaseWaitTest, ServiceStartingInTimeAnswersTrueAndWaitingWorkRuns) {
    std::vector<bool> answers;
    FirebaseAnalytics::Instance().DoAfterActivated([&](bool ok) { answers.push_back(ok); }, 2.0f);
    FirebaseAnalytics::Instance().SendEvent(Keys::StartStageKey(), {std::string("1")});
    world.Step(10);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(sdk->events.empty()) << "held until the service is usable";
    // The answer comes on the service's own thread, as the real one's does.
    std::thread([&] { sdk->AnswerCheck(DependencyStatus::Available); }).join();
    EXPECT_FALSE(FirebaseAnalytics::Instance().IsActivated()) << "not before the main thread takes it";
    // The answering thread has been joined, so its answer is already waiting. These frames apply
    // it: the service becomes activated, the callback gets true and the held event goes out.
    world.Step(5);
    EXPECT_TRUE(FirebaseAnalytics::Instance().IsActivated());
    EXPECT_EQ(answers, std::vector<bool>{true});
    ASSERT_EQ(sdk->events.size(), 1u);
    EXPECT_EQ(sdk->events[0].name, "stage_start");

    bool ranAtOnce = false;
    // Once the service is active there is nothing to wait for, so the callback runs inside this
    // call, before any frame is stepped.
    FirebaseAnalytics::Instance().DoAfterActivated([&](bool ok) { ranAtOnce = ok; }, 2.0f);
    EXPECT_TRUE(ranAtOnce);
}

TEST_F(FirebaseWaitTest, MissingDependenciesLeaveItActivatingWithAnError) {
    engine::LogCapture log;
    sdk->AnswerCheck(DependencyStatus::UnavailableMissing);
    world.Step(5);
    // A failed check neither completes the activation nor rolls it back; the state stays where
    // SetUp left it.
    EXPECT_EQ(FirebaseAnalytics::Instance().State(), Vellum::ActiveState::Activating);
    EXPECT_TRUE(log.Contains("[FirebaseAnalytics] Could not resolve all Firebase dependencies: UnavailableMissing"));
}

}  // namespace
