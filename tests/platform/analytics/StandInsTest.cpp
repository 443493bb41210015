#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/analytics/DesktopAttribution.h"
#include "platform/analytics/DesktopEngineAnalytics.h"
#include "platform/analytics/DesktopMediationEvents.h"
#include "platform/analytics/DesktopSocial.h"
#include "platform/analytics/MemoryRecords.h"
#include "platform/analytics/ServiceNames.h"
#include "platform/device/DesktopDeviceInfo.h"
#include "vellum/common/DeviceInfo.h"

namespace {

namespace sdk = Vellum::Analytics::Sdk;
namespace names = platform::analytics::names;
using namespace std::chrono_literals;
using platform::analytics::MemoryRecords;
using platform::analytics::StandInDef;
using platform::analytics::StartDef;
using platform::analytics::StartGate;
using Strings = std::vector<std::string>;

// Waits (real time, bounded) until the future has its value.
template <class T>
T Await(std::future<T>& future) {
    // Throws so that a missing answer fails the test instead of blocking it for good. get()
    // empties the future, so each one can be awaited only once.
    if (future.wait_for(10s) != std::future_status::ready) throw std::runtime_error("no answer in 10 s");
    return future.get();
}

// For changes that no callback reports: tries the condition about every millisecond and gives up
// after ten seconds. The condition runs on the calling thread while the service may still be
// writing.
bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Each stand-in starts held by a gate, so the test decides when (and how) its start completes.
class StandInsTest : public ::testing::Test {
protected:
    StandInDef Def() { return StandInDef{records, {}, StartDef{0ms, false, gate}}; }
    // Deterministic ids and tokens.
    static std::uint64_t Fixed() { return 0x0123456789abcdefull; }

    engine::LogCapture log{engine::LogLevel::Debug};
    std::shared_ptr<MemoryRecords> records = std::make_shared<MemoryRecords>();
    // Tests that loop over several starts put a new gate here for each pass, so that one pass's
    // Open does not decide the next pass's start.
    std::shared_ptr<StartGate> gate = std::make_shared<StartGate>();
};

// The dependency check completes on the service's own thread, only once the gate opens; then only
// what passes the service's rules is recorded, and each break is one warning.
TEST_F(StandInsTest, AnalyticsAnswersOnItsThreadAndRecordsWhatPassesItsRules) {
    platform::analytics::DesktopAnalytics::Def def;
    // Assigns only the common base part of the definition; the fields that belong to this service,
    // such as failStatus or tokenFailure, keep their defaults until a test sets them.
    static_cast<StandInDef&>(def) = Def();
    platform::analytics::DesktopAnalytics analytics(def);

    std::promise<std::pair<sdk::DependencyStatus, std::thread::id>> answered;
    auto answer = answered.get_future();
    // The thread id is taken inside the callback, since that is the only place that shows which
    // thread delivers the answer. A second call would throw, because a promise can be set only
    // once.
    analytics.CheckAndFixDependenciesAsync([&](sdk::DependencyStatus status) {
        answered.set_value({status, std::this_thread::get_id()});
    });
    EXPECT_EQ(answer.wait_for(50ms), std::future_status::timeout) << "a slow service has not answered";
    analytics.LogEvent("early", {});  // before the check: the service takes nothing
    gate->Open();
    const auto [status, thread] = Await(answer);
    EXPECT_EQ(status, sdk::DependencyStatus::Available);
    EXPECT_NE(thread, std::this_thread::get_id());

    // Forgets whatever was logged up to the start, the early event included, so the warning count
    // at the end covers only the calls below.
    log.Clear();
    analytics.LogEvent("stage_start", {{"level_name", std::string("1")}});
    analytics.LogEvent("ga_stage", {});                                                         // dropped
    analytics.LogEvent("post_score", {{"score", std::int64_t{3}}, {"9bad", std::int64_t{1}}});  // parameter dropped
    analytics.SetUserProperty("ad_network", "organic");
    analytics.SetUserProperty("a_very_long_property_name_x", "v");  // dropped
    analytics.SetUserId("user-1");
    analytics.SetCrashUserId("user-1");
    // The early event is missing here as well as the dropped ones. The activation entry comes from
    // the start itself and takes index 0, which puts post_score at index 2.
    EXPECT_EQ(records->Summary(names::Analytics),
              (Strings{"activation analytics", "event stage_start", "event post_score", "user_property ad_network",
                       "user_id analytics", "user_id crash"}));
    EXPECT_EQ(records->Items(names::Analytics)[2].params.size(), 1u);
    // One each for ga_stage, the parameter 9bad and the 27-character property name. A bad
    // parameter costs only itself: post_score is still recorded with its score.
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 3);
}

// A failed check answers the scripted status; what the framework sends anyway is dropped with a
// warning, as the real service would never take it.
TEST_F(StandInsTest, AnalyticsThatFailsToStartTakesNothing) {
    platform::analytics::DesktopAnalytics::Def def;
    static_cast<StandInDef&>(def) = Def();
    def.failStatus = sdk::DependencyStatus::UnavailableInvalid;
    platform::analytics::DesktopAnalytics analytics(def);
    std::promise<sdk::DependencyStatus> answered;
    auto answer = answered.get_future();
    analytics.CheckAndFixDependenciesAsync([&](sdk::DependencyStatus s) { answered.set_value(s); });
    // False makes the held start fail, and the check then answers with failStatus from the
    // definition.
    gate->Open(false);
    EXPECT_EQ(Await(answer), sdk::DependencyStatus::UnavailableInvalid);
    analytics.LogEvent("stage_start", {});
    // Not even an activation entry may exist: a failed start leaves no trace in the records, only
    // in the log.
    EXPECT_TRUE(records->Items(names::Analytics).empty());
    EXPECT_TRUE(log.Contains("UnavailableInvalid"));
}

// A development run switches collection off: its events go nowhere, the crash reporter still
// takes its user id.
TEST_F(StandInsTest, AnalyticsWithCollectionOffKeepsOnlyTheSwitches) {
    platform::analytics::DesktopAnalytics::Def def;
    static_cast<StandInDef&>(def) = Def();
    platform::analytics::DesktopAnalytics analytics(def);
    std::promise<void> answered;
    auto answer = answered.get_future();
    // Opened before the check is asked for, which must work too: the start then completes without
    // being held.
    gate->Open();
    analytics.CheckAndFixDependenciesAsync([&](sdk::DependencyStatus) { answered.set_value(); });
    Await(answer);
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("stage_start", {});
    analytics.SetUserProperty("campaign", "c");
    analytics.SetCrashUserId("u");
    // Switching collection off is itself recorded as a setting. After it the event and the user
    // property are missing, while the crash reporter's user id still gets through.
    EXPECT_EQ(records->Summary(names::Analytics),
              (Strings{"activation analytics", "setting analytics_collection", "user_id crash"}));
}

// The installation token is a secret: answered on the service's thread, never recorded, never in
// the log; a forced refresh makes a new one; a scripted failure gives no token.
TEST_F(StandInsTest, InstallationTokensAreAnsweredButNeverRecordedOrLogged) {
    struct Case {
        std::optional<sdk::TaskStatus> failure;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt}, {sdk::TaskStatus::Canceled}}) {
        records->Clear();
        // Each case needs its own gate and empty records, as the fixture is built once for the
        // whole loop.
        gate = std::make_shared<StartGate>();
        gate->Open();
        platform::analytics::DesktopAnalytics::Def def;
        static_cast<StandInDef&>(def) = Def();
        def.tokenFailure = c.failure;
        int draws = 0;
        // Gives a different number at each draw, 0x1111111111111111, then 0x2222222222222222 and
        // so on, so a refreshed token can be told from the first one while the run stays
        // repeatable. The counter is declared before the service because the service keeps a
        // reference to it through this function.
        def.random = [&draws] { return static_cast<std::uint64_t>(++draws) * 0x1111111111111111ull; };
        platform::analytics::DesktopAnalytics analytics(def);
        std::promise<void> started;
        auto start = started.get_future();
        analytics.CheckAndFixDependenciesAsync([&](sdk::DependencyStatus) { started.set_value(); });
        Await(start);
        // Turns the asynchronous request into a plain call: a fresh promise each time, and Await
        // holds the lambda open until the callback has filled it.
        auto token = [&](bool force) {
            std::promise<sdk::TokenResult> p;
            auto f = p.get_future();
            analytics.GetInstallationTokenAsync(force, [&](sdk::TokenResult r) { p.set_value(r); });
            return Await(f);
        };
        const sdk::TokenResult first = token(false);
        const sdk::TokenResult again = token(false);
        const sdk::TokenResult refreshed = token(true);
        // A scripted failure must come through as its own status with no token; the checks after
        // this block apply only to tokens that were really made.
        if (c.failure) {
            EXPECT_EQ(first.status, *c.failure);
            EXPECT_EQ(first.token, "");
            continue;
        }
        EXPECT_EQ(first.status, sdk::TaskStatus::RanToCompletion);
        EXPECT_EQ(first.token.size(), 32u);
        // Without force the same token is handed out again; only the forced request makes a new
        // one.
        EXPECT_EQ(again.token, first.token);
        EXPECT_NE(refreshed.token, first.token);
        // Looks for the first eight characters only, so a shortened token in the log would be
        // caught as well as a whole one.
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(first.token.substr(0, 8)), std::string::npos);
        for (const auto& item : records->Items(names::Analytics))
            for (const auto& p : item.params)
                if (auto* text = std::get_if<std::string>(&p.value)) {
                    // get_if gives null for parameters of other types, so only the string values
                    // are searched.
                    EXPECT_EQ(text->find(first.token), std::string::npos);
                }
    }
}

// The attribution: organic unless named, told on the service's thread to the configured callback
// and to the asking callbacks; the installer read from the device facts.
TEST_F(StandInsTest, AttributionAnswersOrganicOrTheNamedNetworkWithTheDevicesInstaller) {
    struct Case {
        std::optional<sdk::Attribution> named;
        std::string installer;
        std::string expectedNetwork;
        std::string expectedInstaller;
    };
    // The first case leaves everything unset and expects the defaults, Organic and an undefined
    // installer; the second names both.
    const std::vector<Case> cases = {
        {std::nullopt, "", "Organic", "undefined"},
        {sdk::Attribution{"Network A", "spring", 0.25, "USD"}, "store.example", "Network A", "store.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedNetwork);
        records->Clear();
        gate = std::make_shared<StartGate>();
        // Device facts are installed globally and not passed in the definition, so they are set
        // before the service is built and taken away at the end of the pass.
        Vellum::DeviceInfo::Install(std::make_shared<platform::device::DesktopDeviceInfo>(c.installer));
        platform::analytics::DesktopAttribution::Def def;
        static_cast<StandInDef&>(def) = Def();
        // Assigned only when the case names one; otherwise the definition's own default has to
        // yield Organic.
        if (c.named) def.attribution = *c.named;
        // Makes the id predictable: the expected text further down is the sixteen hex digits of
        // 0x0123456789abcdef read from the lowest up, fedcba9876543210, twice over.
        def.random = &Fixed;
        platform::analytics::DesktopAttribution attribution(def);

        std::promise<std::pair<sdk::Attribution, std::thread::id>> changed;
        auto change = changed.get_future();
        sdk::AttributionConfig config;
        config.appToken = "abcdef123456";
        config.attributionChanged = [&](const sdk::Attribution& a) {
            changed.set_value({a, std::this_thread::get_id()});
        };
        attribution.Initialize(config);
        std::promise<std::string> id;
        auto idAnswer = id.get_future();
        attribution.GetAttributionIdAsync([&](std::string value) { id.set_value(value); });
        attribution.TrackEvent("abc123", {{"level_name", "1"}}, {{"level_name", "1"}});  // held until started
        // Asking for the id before the start must neither fail nor answer early; the request waits
        // until the gate opens.
        EXPECT_EQ(idAnswer.wait_for(30ms), std::future_status::timeout);
        gate->Open();

        const auto [learned, thread] = Await(change);
        EXPECT_EQ(learned.network, c.expectedNetwork);
        EXPECT_NE(thread, std::this_thread::get_id());
        EXPECT_EQ(Await(idAnswer), "fedcba9876543210fedcba9876543210");
        std::promise<std::optional<sdk::Attribution>> asked;
        auto askedAnswer = asked.get_future();
        // Asked again once the start is over, so both ways of learning the attribution are
        // covered: the configured callback and a direct question.
        attribution.GetAttributionAsync([&](std::optional<sdk::Attribution> a) { asked.set_value(a); });
        ASSERT_TRUE(Await(askedAnswer).has_value());

        const auto items = records->Items(names::Attribution);
        // Must hold before the lines below use fixed positions: entry 0 is the activation, whose
        // second parameter is the installer, and entry 2 is the event that was held.
        ASSERT_EQ(records->Summary(names::Attribution),
                  (Strings{"activation attribution", "attribution " + c.expectedNetwork, "event abc123"}));
        EXPECT_EQ(std::get<std::string>(items[0].params[1].value), c.expectedInstaller);
        // Both maps use the key level_name with the same value, so two parameters here prove that
        // the callback and partner sets are not merged by name.
        EXPECT_EQ(items[2].params.size(), 2u) << "callback and partner parameters";
        // Leaves no device facts behind for whatever runs next in the same process.
        Vellum::DeviceInfo::Install(nullptr);
    }
}

// Without a valid app token the service never starts: nothing answers, nothing is recorded.
TEST_F(StandInsTest, AttributionWithABadAppTokenNeverStarts) {
    platform::analytics::DesktopAttribution::Def def;
    static_cast<StandInDef&>(def) = Def();
    platform::analytics::DesktopAttribution attribution(def);
    // Opened up front, so the silence checked below comes from the refused token and not from a
    // held start.
    gate->Open();
    sdk::AttributionConfig config;
    config.appToken = "short";
    bool answered = false;
    attribution.Initialize(config);
    attribution.GetAttributionAsync([&](std::optional<sdk::Attribution>) { answered = true; });
    attribution.TrackAdRevenue({"mediation_sdk", 0.01, "USD", "n", "u", "p"});
    // That nothing happens cannot be awaited, so a start that wrongly went ahead gets a short
    // while to show itself.
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(records->Items(names::Attribution).empty());
    EXPECT_TRUE(log.Contains("app token"));
}

// Social: initialised on its thread; before that nothing is taken; a failed start never calls back.
TEST_F(StandInsTest, SocialInitialisesOnItsThreadAndTakesEventsOnlyAfter) {
    for (bool succeed : {true, false}) {
        SCOPED_TRACE(succeed);
        records->Clear();
        gate = std::make_shared<StartGate>();
        // Def has to be called after the gate was replaced, as it copies the pointer into the
        // definition.
        platform::analytics::DesktopSocial social(Def());
        std::promise<std::thread::id> initialised;
        auto init = initialised.get_future();
        social.InitializeAsync([&] { initialised.set_value(std::this_thread::get_id()); });
        social.LogAppEvent("early", std::nullopt, std::nullopt);
        gate->Open(succeed);
        if (!succeed) {
            // The callback has no way to report failure, so a failed start shows only as a promise
            // that stays empty and a flag that stays false.
            EXPECT_EQ(init.wait_for(30ms), std::future_status::timeout);
            EXPECT_FALSE(social.IsInitialized());
            continue;
        }
        EXPECT_NE(Await(init), std::this_thread::get_id());
        EXPECT_TRUE(social.IsInitialized());
        social.ActivateApp();
        social.LogAppEvent("rate", 4.0f, std::map<std::string, sdk::TypedValue>{{"score", std::int32_t{4}}});
        social.LogAppEvent("-bad", std::nullopt, std::nullopt);
        // Two events are missing: early, sent before the start, and -bad, whose name breaks the
        // rules.
        EXPECT_EQ(records->Summary(names::Social), (Strings{"activation activate_app", "event rate"}));
        const auto rate = records->Items(names::Social)[1];
        ASSERT_EQ(rate.params.size(), 2u);
        // The optional sum travels as a parameter of its own, ahead of those in the map, which
        // makes two with score. It stays a float, as get would throw for another type.
        EXPECT_EQ(rate.params[0].name, "value_to_sum");
        EXPECT_EQ(std::get<float>(rate.params[0].value), 4.0f);
    }
}

// Engine analytics starts by itself; what came before is recorded once it has, in order, and
// dropped if the start fails.
TEST_F(StandInsTest, EngineAnalyticsHoldsEarlyEventsUntilItsStart) {
    // The succeeding pass runs first. Both passes write to the same log, and the failing one
    // recognises its end by a line found there.
    for (bool succeed : {true, false}) {
        SCOPED_TRACE(succeed);
        records->Clear();
        gate = std::make_shared<StartGate>();
        platform::analytics::DesktopEngineAnalytics engineAnalytics(Def());
        engineAnalytics.CustomEvent("first");
        engineAnalytics.CustomEvent("second", {{"n", std::int32_t{2}}});
        engineAnalytics.CustomEvent(std::string(101, 'x'));  // breaks the rules: dropped at once
        // Held events stay inside the service until it has started; they must not show up in the
        // records early.
        EXPECT_TRUE(records->Items(names::Engine).empty());
        gate->Open(succeed);
        if (succeed) {
            // Three entries are the activation and the two held events. Waiting for all of them
            // before sending the third keeps the order checked below certain.
            ASSERT_TRUE(Eventually([&] { return records->Items(names::Engine).size() == 3; }));
            engineAnalytics.CustomEvent("third");
            EXPECT_EQ(records->Summary(names::Engine),
                      (Strings{"activation engine", "event first", "event second", "event third"}));
        } else {
            // With nothing recorded and no callback, the log line is the only sign that the start
            // has failed.
            ASSERT_TRUE(Eventually([&] { return log.Contains("failed to start"); }));
            engineAnalytics.CustomEvent("third");
            // Covers both kinds of loss: the two events that were held are discarded, and one sent
            // after the failure is not taken either.
            EXPECT_TRUE(records->Items(names::Engine).empty());
        }
    }
}

// The mediation SDK tells each listener its outcome on its own thread, late listeners too.
TEST_F(StandInsTest, MediationTellsEveryListenerOnItsThread) {
    platform::analytics::DesktopMediationEvents mediation(Def());
    mediation.TrackEvent("early", {});  // the framework queues until initialised; the SDK drops
    std::promise<std::pair<bool, std::thread::id>> early;
    auto earlyAnswer = early.get_future();
    // Registered while the start is still held, so this listener has to be kept and told later.
    mediation.OnInitialized([&](bool ok) { early.set_value({ok, std::this_thread::get_id()}); });
    gate->Open();
    const auto [ok, thread] = Await(earlyAnswer);
    EXPECT_TRUE(ok);
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_TRUE(mediation.IsInitialized());
    std::promise<bool> late;
    auto lateAnswer = late.get_future();
    // Registered after the outcome is known; it must be told at once from the stored result, as no
    // further start will come.
    mediation.OnInitialized([&](bool value) { late.set_value(value); });
    EXPECT_TRUE(Await(lateAnswer));
    mediation.TrackEvent("level_start", {{"value", "3"}});
    // The event sent before the start is absent: this service drops early events, where engine
    // analytics holds them.
    EXPECT_EQ(records->Summary(names::Mediation), (Strings{"activation mediation", "event level_start"}));
}

// A stand-in destroyed while its start is held ends at once and calls nothing back.
TEST_F(StandInsTest, DestroyingAHeldServiceNeitherHangsNorCallsBack) {
    bool called = false;
    {
        // The inner block ends while the gate is still closed. A destructor that waited for the
        // gate would hang here, since Open comes only afterwards.
        platform::analytics::DesktopSocial social(Def());
        social.InitializeAsync([&] { called = true; });
    }
    // Opening the gate after the service is gone must wake nothing that could still reach the
    // callback.
    gate->Open();
    EXPECT_FALSE(called);
}

}  // namespace
