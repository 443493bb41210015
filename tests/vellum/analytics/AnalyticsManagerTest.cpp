/*
 * Checks how the analytics manager passes events to its adapters, remembers which names were sent,
 * screens ad revenue and stores attribution. Each test starts from an empty data folder with a
 * recorder as the manager's adapter, sends through the singleton, then compares what the recorder
 * and the manager hold. A restart drops the process state but keeps the folder, which separates
 * what is stored from what was only in memory. The manager, the stored preferences and the
 * platform are process-wide, so tests that change them by hand must reset them in the right order.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "vellum/ads/values/AdRevenue.h"
#include "vellum/analytics/AdjustEventManager.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/RecordingAdapter.h"
#include "vellum/analytics/adapters/FirebaseAnalyticsAdapter.h"
#include "vellum/analytics/adapters/LogAnalyticsAdapter.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/common/TempAssets.h"
#include "vellum/common/TypeName.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/LocalPrefs.h"

namespace {

using Vellum::Analytics::AdjustEventLogData;
using Vellum::Analytics::AnalyticsManager;
using Vellum::Analytics::DefaultEventKeys;
using Vellum::Analytics::EventKey;
using Vellum::Analytics::EventValues;
using Vellum::Analytics::IEventKey;
using vellum_test::RecordingAdapter;

// An adapter that fails on every event.
struct ThrowingAdapter : Vellum::Analytics::Adapters::AnalyticsAdapter {
    // Throwing covers a different path from an adapter that returns false, which the tests get
    // from a recorder whose answer is false.
    bool _SendEvent(const IEventKey&, const EventValues&) override { throw std::runtime_error("service down"); }
};

// A fresh install whose manager sends only to a recorder.
class AnalyticsManagerTest : public testing::Test {
protected:
    // Declared ahead of the recorder because members are built in order: the folder must be fresh
    // before the recorder joins the manager.
    pigtest::FreshDataDir data;
    std::shared_ptr<RecordingAdapter> recorder = RecordingAdapter::AddToManager();
    // Asks for the instance on each call. A reference kept across Restart() could point at the
    // instance that was dropped.
    AnalyticsManager& Manager() { return AnalyticsManager::Instance(); }
    // A restart: the process state dropped, the same data folder read again, a new recorder.
    void Restart() {
        data.Restart();
        // The old recorder's events go with it, so after a restart Names() shows only what was
        // sent since.
        recorder = RecordingAdapter::AddToManager();
    }
};

TEST_F(AnalyticsManagerTest, AThrowingAdapterIsLoggedAndTheOthersStillSend) {
    auto& manager = Manager();
    // Taken out and added back last, so the throwing and refusing adapters come before it. This
    // shows that a failure early in the list does not stop the later ones.
    manager.RemoveAdapter(recorder);
    auto refusing = std::make_shared<RecordingAdapter>();
    refusing->answer = false;
    manager.AddAdapter(std::make_shared<ThrowingAdapter>());
    manager.AddAdapter(refusing);
    manager.AddAdapter(recorder);
    engine::LogCapture log;
    // One accepting adapter is enough for true: here the first throws, the second refuses and the
    // recorder accepts.
    EXPECT_TRUE(manager.SendEvent(DefaultEventKeys::StartStageKey(), "1-3"));
    EXPECT_TRUE(log.Contains("Fail to send event:stage_start @ ThrowingAdapter"));
    EXPECT_TRUE(log.Contains("service down"));
    // A refusing recorder still notes the event, which proves it was asked.
    EXPECT_EQ(refusing->Names(), std::vector<std::string>{"stage_start"});
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"stage_start"});
    EXPECT_EQ(manager.GetSentEventNames(), std::vector<std::string>{"stage_start"});

    // Now only the throwing and the refusing adapter remain, so the send gives false although the
    // name still enters the sent list.
    manager.RemoveAdapter(recorder);
    EXPECT_FALSE(manager.SendEvent(DefaultEventKeys::Play10TimesKey())) << "no adapter took it";
    EXPECT_EQ(manager.GetSentEventNames(), (std::vector<std::string>{"stage_start", "play_10_times"}))
        << "recorded all the same";
}

TEST_F(AnalyticsManagerTest, UniqueEventsStaySentAcrossARestart) {
    const auto day3 = DefaultEventKeys::CreateCountedKey(DefaultEventKeys::EventName::DailyActivation, 3);
    EXPECT_TRUE(Manager().SendUniqueEvent(day3));
    EXPECT_FALSE(Manager().SendUniqueEvent(day3));
    Manager().SendEvent(DefaultEventKeys::StartStageKey(), "1");
    EXPECT_FALSE(Manager().SendUniqueEvent(DefaultEventKeys::StartStageKey(), "2")) << "by name, after a normal send";

    Restart();
    // Built anew with the same count, so only its name, daily_activation_003, can match what was
    // stored before the restart.
    const auto sameDayAgain = DefaultEventKeys::CreateCountedKey(DefaultEventKeys::EventName::DailyActivation, 3);
    EXPECT_FALSE(Manager().SendUniqueEvent(sameDayAgain));
    EXPECT_FALSE(Manager().SendUniqueEvent(DefaultEventKeys::StartStageKey(), "3"));
    EXPECT_TRUE(Manager().SendUniqueEvent(DefaultEventKeys::CreateCountedKey(DefaultEventKeys::EventName::DailyActivation, 4)));
    // The two refused sends reached no adapter; only day 4 did.
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"daily_activation_004"});
    // Names keep the order of their first sending across the restart, and a name refused later is
    // not added again.
    EXPECT_EQ(Manager().GetSentEventNames(),
              (std::vector<std::string>{"daily_activation_003", "stage_start", "daily_activation_004"}));
}

TEST_F(AnalyticsManagerTest, AFreshLogStartsFromTheLegacyAttributionList) {
    vellum_test::TempAssets assets;
    assets.WriteSettings("AdjustEventManager", R"({"adjustEvents": [{"id": " a ", "token": "tok1"}]})");
    // The old list says a and b were already sent. It is written before Restart() so that the new
    // manager, which has no log of its own yet, takes both names over; only c is then free to
    // send.
    Vellum::IOUtility::LocalPrefs::SaveEncryptedObject("AdjustEventLog", AdjustEventLogData{{"a", "b"}});
    Restart();
    EXPECT_FALSE(Manager().SendUniqueEvent(EventKey<>("a")));
    EXPECT_FALSE(Manager().SendUniqueEvent(EventKey<>("b")));
    EXPECT_TRUE(Manager().SendUniqueEvent(EventKey<>("c")));
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"c"});
    EXPECT_EQ(Vellum::Analytics::AdjustEventManager::Instance().GetToken("a"), "tok1") << "ids are trimmed";

    // Once a log is stored, the legacy list is not read again.
    Vellum::IOUtility::LocalPrefs::SaveEncryptedObject("AdjustEventLog", AdjustEventLogData{{"d"}});
    // Sending c has stored a log by now, so the d put into the old list counts for nothing and the
    // event goes out.
    Restart();
    EXPECT_TRUE(Manager().SendUniqueEvent(EventKey<>("d")));
}

TEST_F(AnalyticsManagerTest, RevenueIsScreenedBeforeTheServices) {
    using Vellum::Ads::AdType;
    using engine::RuntimePlatform;
    // The cases fix three outcomes. Zero, negative and not-a-number amounts send nothing; NaN
    // needs its own case because every ordered comparison with it is false, so a plain "revenue <=
    // 0" test would let it pass. On Android 0.5 goes through as ad_revenue_paid while 1.0 becomes
    // invalid_revenue. On the Linux player 1.0 is accepted, but infinity is still diverted.
    struct Case {
        const char* name;
        RuntimePlatform platform;
        double revenue;
        AdType type;
        std::vector<std::string> events;  // what reaches the adapters
        std::string reason;
    } cases[] = {
        {"nothing earned", RuntimePlatform::Android, 0.0, AdType::Interstitial, {}, ""},
        {"negative", RuntimePlatform::Android, -0.5, AdType::Banner, {}, ""},
        {"not a number", RuntimePlatform::Android, std::nan(""), AdType::Banner, {}, ""},
        {"plausible on Android", RuntimePlatform::Android, 0.5, AdType::Rewarded, {"ad_revenue_paid"}, ""},
        {"a whole dollar on Android", RuntimePlatform::Android, 1.0, AdType::Interstitial, {"invalid_revenue"},
         "IAA, Interstitial, AppLovin"},
        {"a whole dollar elsewhere", RuntimePlatform::LinuxPlayer, 1.0, AdType::AppOpen, {"ad_revenue_paid"}, ""},
        {"infinite anywhere", RuntimePlatform::LinuxPlayer, HUGE_VAL, AdType::Banner, {"invalid_revenue"},
         "IAA, Banner, AppLovin"},
    };
    // The platform outlives the test, so it is put back after the loop. A failed EXPECT does not
    // return early and still reaches that line.
    const auto previous = engine::Application::platform();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::SetPlatform(c.platform);
        // One recorder serves all the cases, so the previous case's events have to go before the
        // next comparison.
        recorder->ClearRecordedEvents();
        Vellum::Ads::AdRevenue revenue(c.revenue, "USD", "AppLovin", c.type, "unit", "placement", "exact");
        // The format is the same in every case while the expected reason follows the ad type, as
        // in "IAA, Banner, AppLovin" for a banner.
        revenue.SetAdFormat("INTER");
        Manager().SendAdRevenueEvent(revenue);
        EXPECT_EQ(recorder->Names(), c.events);
        if (!c.reason.empty()) {
            EXPECT_EQ(recorder->RecordedEvents().at(0).parameters["reason"], c.reason);
        }
    }
    engine::Application::SetPlatform(previous);
}

TEST_F(AnalyticsManagerTest, AttributionKeepsTheFirstNetworkAfterOrganicAndTheLatest) {
    auto& manager = Manager();
    // A cost alone, without network or campaign, is not worth a record: the latest network stays
    // empty.
    manager.SaveAttribution(std::nullopt, std::string(), 2.0, "USD");  // nothing to save
    EXPECT_EQ(manager.GetAttributionData().LatestNetwork, "");

    // Organic becomes the latest network but leaves the initial one open, so that a later paid
    // network can still claim it.
    manager.SaveAttribution(std::string("Organic"), std::string(), std::nullopt, "");
    EXPECT_EQ(manager.GetInitialAttributionNetwork(), "");
    EXPECT_EQ(manager.GetAttributionData().LatestNetwork, "Organic");
    EXPECT_EQ(manager.GetInitialAttributionCPI(), "");

    // The first network other than Organic fills the open initial place, together with its
    // campaign.
    manager.SaveAttribution(std::string("NetA"), std::string("spring"), 0.0, "USD");
    EXPECT_EQ(manager.GetInitialAttributionNetwork(), "NetA");
    EXPECT_EQ(manager.GetInitialAttributionCampaign(), "spring");
    EXPECT_FALSE(manager.GetInitialAttributionCostAmount()) << "a cost of 0 is none";
    EXPECT_EQ(manager.GetInitialAttributionCPI(), "");

    // From here the two records part: the initial one stays with NetA, while the latest takes NetB
    // and its unrounded cost of 1.234.
    manager.SaveAttribution(std::string("NetB"), std::string("summer"), 1.234, "USD");
    EXPECT_EQ(manager.GetInitialAttributionNetwork(), "NetA") << "written once";
    EXPECT_EQ(manager.GetAttributionData().LatestNetwork, "NetB");
    EXPECT_EQ(manager.GetAttributionData().LatestCostAmount, 1.234);

    // The restart forces these values to come from storage, not from the manager that saved them.
    Restart();
    const auto& stored = Manager().GetAttributionData();
    EXPECT_EQ(stored.InitialNetwork, "NetA");
    EXPECT_EQ(stored.LatestCampaign, "summer");
    EXPECT_EQ(stored.LatestCostCurrency, "USD");

}

TEST_F(AnalyticsManagerTest, CostPerInstallOfTheFirstNetworkWithACost) {
    struct Case {
        // The text has two decimals and the currency: 1.234 gives "1.23 USD" and 0.005 rounds up
        // to "0.01 USD". A zero, negative or absent cost gives an empty text.
        std::optional<double> cost;
        std::string expected;
    } cases[] = {{1.234, "1.23 USD"}, {0.005, "0.01 USD"}, {0.0, ""}, {-2.0, ""}, {std::nullopt, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The initial network is written once, so without a reset every case would see the first
        // one's "1.23 USD". The store is emptied first, so that the manager made after the reset
        // finds nothing to load.
        Vellum::IOUtility::LocalPrefs::DeleteAll();
        AnalyticsManager::ResetForTesting();
        Manager().SaveAttribution(std::string("NetC"), std::string("x"), c.cost, "USD");
        EXPECT_EQ(Manager().GetInitialAttributionCPI(), c.expected);
    }
}

TEST_F(AnalyticsManagerTest, TheAdapterListsOfDevelopmentAndReleaseRuns) {
    auto names = [](bool debug) {
        std::vector<std::string> out;
        // Dereferencing gives typeid the object itself, so the name is that of the concrete
        // adapter and not of the base class.
        for (const auto& adapter : AnalyticsManager::DefaultAdapters(debug)) out.push_back(Vellum::SimpleTypeName(typeid(*adapter)));
        return out;
    };
    // Whole vectors are compared, so the order is fixed as well as the members. A development run
    // leaves out the Adjust, Facebook and engine adapters.
    EXPECT_EQ(names(true), (std::vector<std::string>{"LogAnalyticsAdapter", "FirebaseAnalyticsAdapter"}));
    EXPECT_EQ(names(false), (std::vector<std::string>{"LogAnalyticsAdapter", "AdjustAnalyticsAdapter",
                                                      "FirebaseAnalyticsAdapter", "FacebookAnalyticsAdapter",
                                                      "EngineAnalyticsAdapter"}));
}

}  // namespace
