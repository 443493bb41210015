// The release adapter over scripted services: loads that never overlap, the header bid before each
// type's first load, the consent platform status from the geography, failure texts, and app-open
// ads by style, with their four-hour life and their revenue.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "vellum/ads/ScriptedAdSdks.h"
#include "vellum/ads/mediation/ApplovinAdMediation.h"
#include "vellum/ads/mediation/UnservedAdMediations.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/WallClock.h"

namespace {

using Vellum::Ads::AdMediation;
using Vellum::Ads::AdmobAppOpenAds;
using Vellum::Ads::AdRevenue;
using Vellum::Ads::AmazonAdIds;
using Vellum::Ads::ApplovinAdMediation;
using Vellum::Ads::ConsentManagementPlatformStatus;
using vellum_test::Sdk::BidRequest;
using vellum_test::Sdk::UserGeography;
using AdState = AdMediation::AdState;
using Style = AdMediation::AppOpenAdsType;

// What the adapter raised, as "Event unit [text]", in order.
class EventLog {
public:
    // Subscribes one handler per event. The handlers hold this and are not removed again, so the
    // adapter must not raise events once the log is gone.
    explicit EventLog(AdMediation& m) {
        // The returned handler keeps only the pointer to the name, which stays valid because the
        // names passed in are string literals.
        auto unitOnly = [this](const char* name) {
            return [this, name](const std::string& unit) { Add(std::string(name) + " " + unit); };
        };
        // Both separators are added even when a part is empty, so an empty unit shows up as two
        // spaces in a row in the line.
        auto withText = [this](const char* name) {
            return [this, name](const std::string& unit, const std::string& text) {
                Add(std::string(name) + " " + unit + " " + text);
            };
        };
        m.OnInitedSdk.Add([this](bool ok) { Add(ok ? "InitedSdk true" : "InitedSdk false"); });
        m.OnBannerFailed.Add(withText("BannerFailed"));
        m.OnInterstitialHidden.Add(unitOnly("InterstitialHidden"));
        // The recorded name is spelled differently from the member, so expected lines must use
        // InterstitialFailed.
        m.OnInterstitialFalied.Add(withText("InterstitialFailed"));
        m.OnInterstitialFailedToPlay.Add(withText("InterstitialFailedToPlay"));
        m.OnInterstitialRevenuePaid.Add([this](const std::string& u, const AdRevenue&) { Add("InterstitialRevenue " + u); });
        m.OnRewardedAdFailedToPlay.Add(withText("RewardedFailedToPlay"));
        m.OnAppOpenAdLoaded.Add(unitOnly("AppOpenLoaded"));
        m.OnAppOpenAdShown.Add(unitOnly("AppOpenShown"));
        m.OnAppOpenAdHidden.Add(unitOnly("AppOpenHidden"));
        m.OnAppOpenAdFailed.Add(withText("AppOpenFailed"));
        m.OnAppOpenAdFailedToPlay.Add(withText("AppOpenFailedToPlay"));
        // Pushes the line itself instead of calling Add: Add takes the same mutex, and a
        // std::mutex must not be locked twice by one thread.
        m.OnAppOpenAdRevenuePaid.Add([this](const std::string& u, const AdRevenue& r) {
            std::lock_guard lock(mutex);
            revenues.push_back(r);
            lines.push_back("AppOpenRevenue " + u);
        });
    }
    // Returns a copy made under the lock, so the caller can compare it while further events
    // arrive.
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex);
        return lines;
    }
    std::vector<AdRevenue> Revenues() const {
        std::lock_guard lock(mutex);
        return revenues;
    }

private:
    void Add(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
    // Mutable so that the const readers can lock it; it guards both vectors.
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<AdRevenue> revenues;
};

// Gives each test a clock that moves only by hand and scripted services in place of the real ones.
// A test calls the adapter, plays the service's part through sdks, then checks the calls the
// service received and the events the adapter raised.
class ApplovinAdMediationTest : public testing::Test {
protected:
    ApplovinAdMediationTest() { Vellum::DateTime::SetClock(&wall); }
    // The clock is a global pointer to the member wall. This body runs before the members are
    // destroyed, so the pointer is cleared while wall still exists.
    ~ApplovinAdMediationTest() override { Vellum::DateTime::SetClock(nullptr); }

    // The ids are handed over as functions that read the fixture's members, so a test can change
    // amazon or appOpenUnit and have the adapter see the new value when it next asks. They capture
    // this, so the adapter must not be used after the fixture ends.
    std::shared_ptr<ApplovinAdMediation> Make() {
        ApplovinAdMediation::Settings s;
        s.sdkKey = "sdk-key";
        s.amazonAdIds = [this] { return amazon; };
        s.bannerBackgroundColor = [] { return engine::Color{0, 0, 0, 1}; };
        s.appOpenUnitId = [this] { return appOpenUnit; };
        return std::make_shared<ApplovinAdMediation>(engine::RuntimePlatform::Android, "bn", "iv", "rv", s);
    }
    /// Started, its calls so far forgotten.
    std::shared_ptr<ApplovinAdMediation> Started() {
        auto m = Make();
        m->InitSdk();
        // InitSdk only asks for the start; the service's answer comes here. An EventLog made after
        // Started() therefore holds no InitedSdk line.
        sdks.mediation->Start();
        // Drops the start-up calls so that the counts in a test begin at zero.
        sdks.mediation->ClearCalls();
        return m;
    }
    // The callbacks the adapter registered with the service, which tests invoke to report as the
    // service would. Ask for them after InitSdk, since that is the step that registers them.
    Vellum::Ads::Sdk::MediationCallbacks Service() const { return sdks.mediation->Callbacks(); }
    // Converts hours to whole ticks, dropping any fraction of one: 3.99 hours is 14364 seconds,
    // multiplied by TicksPerSecond.
    void AdvanceHours(double hours) {
        wall.AdvanceTicks(static_cast<std::int64_t>(hours * 3600.0 * Vellum::TimeSpan::TicksPerSecond));
    }

    engine::testing::World world;
    // Time stands still until AdvanceHours moves it, so an expiry time can be compared exactly.
    Vellum::ManualWallClock wall{638000000000000000, 0};
    vellum_test::ScriptedAdSdks sdks;
    // Every value is different, so a request shows which slot it was made for. Clearing AppId
    // turns bidding off.
    AmazonAdIds amazon{"bidding-app", "bid-bn", "bid-tablet", "bid-iv", "bid-rv"};
    std::string appOpenUnit = "ao";
};

TEST_F(ApplovinAdMediationTest, StartRegistersGivesTheKeyAndReportsTheServicesAnswer) {
    auto m = Make();
    EventLog events(*m);
    m->LoadInterstitial();  // asked before the start: forgotten by it
    m->InitSdk();
    EXPECT_EQ(sdks.bidding->InitializedWith(), std::vector<std::string>{"bidding-app"});
    const auto calls = sdks.mediation->Calls();
    // Stops the test here if there are too few calls, because end() - 3 below would otherwise
    // point before the beginning.
    ASSERT_GE(calls.size(), 3u);
    // Only the last three calls are compared, so other settings may come earlier. The callbacks
    // have to be registered before InitializeSdk, or the service's answer would have nowhere to
    // go.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"SetCallbacks", "SetSdkKey sdk-key", "InitializeSdk"}));
    EXPECT_TRUE(events.Lines().empty()) << "the start reports later, from the service";
    sdks.mediation->Start();
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"InitedSdk true"});
    // If the early load had left the type busy, later interstitial loads would be ignored.
    EXPECT_EQ(m->InterstitialState(), AdState::Idle);
}

TEST_F(ApplovinAdMediationTest, TheGeographyDecidesThePlatformStatusAtStartAndAfterTheConsentFlow) {
    const struct {
        UserGeography geography;
        ConsentManagementPlatformStatus status;
    } cases[] = {
        {UserGeography::Unknown, ConsentManagementPlatformStatus::Undefined},
        {UserGeography::Gdpr, ConsentManagementPlatformStatus::Obtained},
        {UserGeography::Other, ConsentManagementPlatformStatus::NotRequired},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.geography));
        // Set before Start, because the adapter takes the geography from the configuration when
        // the service answers. Each case uses a new adapter, so no status carries over.
        sdks.mediation->SetConfiguration({true, "XX", c.geography});
        auto m = Make();
        m->InitSdk();
        sdks.mediation->Start();
        EXPECT_EQ(m->GetConsentManagementPlatformStatus(), c.status);
    }

    // The revisit: an error leaves the stored status; success reads the geography again.
    sdks.mediation->SetConfiguration({true, "DE", UserGeography::Gdpr});
    // Starts under Gdpr, so the stored status is Obtained before the first revisit.
    auto m = Started();
    std::vector<std::pair<bool, ConsentManagementPlatformStatus>> answers;
    auto record = [&](bool ok, ConsentManagementPlatformStatus s) { answers.emplace_back(ok, s); };
    m->UpdateConsentManagementPlatformStatus(record);
    // The geography changes before the failing answer. If an error also read the configuration,
    // the status would become NotRequired here instead of staying Obtained.
    sdks.mediation->SetConfiguration({true, "US", UserGeography::Other});
    // On an error the caller is given false and Undefined, while the adapter's own status is left
    // as it was.
    sdks.mediation->AnswerConsentFlow(Vellum::Ads::Sdk::ErrorInfo{1, "flow failed"});
    EXPECT_EQ(m->GetConsentManagementPlatformStatus(), ConsentManagementPlatformStatus::Obtained);
    m->UpdateConsentManagementPlatformStatus(record);
    // No error means success: the adapter reads Other and both stores and reports NotRequired.
    sdks.mediation->AnswerConsentFlow(std::nullopt);
    EXPECT_EQ(m->GetConsentManagementPlatformStatus(), ConsentManagementPlatformStatus::NotRequired);
    EXPECT_EQ(answers, (std::vector<std::pair<bool, ConsentManagementPlatformStatus>>{
                           {false, ConsentManagementPlatformStatus::Undefined},
                           {true, ConsentManagementPlatformStatus::NotRequired}}));
}

TEST_F(ApplovinAdMediationTest, ALoadWhileTheTypeIsBusyIsIgnoredUntilItsAdEnds) {
    amazon.AppId.clear();  // no bids: every load reaches the service at once
    auto m = Started();
    const auto service = Service();
    // Each row pairs a load with one way its ad can end: hidden, failed to load, failed to
    // display, or hidden by the caller. After any of these the type must accept a load again.
    const struct {
        const char* name;
        std::function<void()> load;
        const char* serviceLoad;
        std::function<void()> end;
    } cases[] = {
        {"interstitial", [&] { m->LoadInterstitial(); }, "LoadInterstitial iv",
         [&] { service.onInterstitialHidden("iv", {}); }},
        {"interstitial after a failed load", [&] { m->LoadInterstitial(); }, "LoadInterstitial iv",
         [&] { service.onInterstitialLoadFailed("iv", {2, "timeout"}); }},
        {"rewarded", [&] { m->LoadRewardedAd(); }, "LoadRewardedAd rv",
         [&] { service.onRewardedDisplayFailed("rv", {5, "broken"}, {}); }},
        {"banner", [&] { m->LoadBanner(Vellum::Ads::AdPosition::BottomCenter); }, "CreateBanner bn 5",
         [&] { m->HideBanner(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows count the same LoadInterstitial call, so the calls of the row before must not
        // be carried over.
        sdks.mediation->ClearCalls();
        c.load();
        // The second request arrives while the first is still in progress and must not reach the
        // service, so the count stays at 1.
        c.load();
        EXPECT_EQ(sdks.mediation->CountOf(c.serviceLoad), 1);
        c.end();
        c.load();
        EXPECT_EQ(sdks.mediation->CountOf(c.serviceLoad), 2) << "a new load once the last one ended";
        // Ends the second load too; otherwise the next interstitial row would begin busy and its
        // first load would be ignored.
        c.end();
    }
}

TEST_F(ApplovinAdMediationTest, TheFirstLoadOfEachTypeAsksOneBidAndAttachesItsAnswerToTheUnit) {
    auto m = Started();
    const auto service = Service();
    const struct {
        const char* name;
        std::function<void()> load;
        BidRequest::Kind kind;
        const char* slot;
        int width, height;
        // The failing row still expects a load: the error is attached to the unit in place of a
        // bid response, so a missing bid does not stop the ad.
        std::string bid;  // empty: the bid fails
        const char* extra;
        const char* serviceLoad;
        std::function<void()> end;
    } cases[] = {
        {"banner", [&] { m->LoadBanner(Vellum::Ads::AdPosition::TopCenter); }, BidRequest::Kind::Banner, "bid-bn", 320,
         50, "", "Extra bn amazon_ad_error=no bid", "CreateBanner bn 1", [&] { m->HideBanner(); }},
        {"interstitial", [&] { m->LoadInterstitial(); }, BidRequest::Kind::Interstitial, "bid-iv", 0, 0, "bid-1",
         "Extra iv amazon_ad_response=bid-1", "LoadInterstitial iv", [&] { service.onInterstitialHidden("iv", {}); }},
        {"rewarded", [&] { m->LoadRewardedAd(); }, BidRequest::Kind::Video, "bid-rv", 320, 480, "bid-2",
         "Extra rv amazon_ad_response=bid-2", "LoadRewardedAd rv", [&] { service.onRewardedHidden("rv", {}); }},
    };
    // Counts the bids answered so far, which is also the index of the next request. For the
    // interstitial it is 1: the load brings the requests to 2, Answer(1, "bid-1") settles the new
    // one, and the count becomes 2.
    std::size_t bids = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the calls so that calls[0] below is the first one this row causes.
        sdks.mediation->ClearCalls();
        c.load();
        auto requests = sdks.bidding->Requests();
        // One new request and no more. Being an assertion that stops the test, it also keeps
        // back() from being used on an empty list.
        ASSERT_EQ(requests.size(), bids + 1);
        EXPECT_EQ(requests.back().kind, c.kind);
        EXPECT_EQ(requests.back().slotId, c.slot);
        EXPECT_EQ(requests.back().width, c.width);
        EXPECT_EQ(requests.back().height, c.height);
        EXPECT_TRUE(requests.back().mediatedByMax);
        EXPECT_EQ(sdks.mediation->CountOf(c.serviceLoad), 0) << "the load waits for the bid";
        sdks.bidding->Answer(bids++, c.bid);
        const auto calls = sdks.mediation->Calls();
        ASSERT_GE(calls.size(), 2u);
        // The bid's answer has to be on the unit before the load is sent, or that load would go
        // out without it.
        EXPECT_EQ(calls[0], c.extra) << "attached before the load";
        EXPECT_EQ(calls[1], c.serviceLoad);

        c.end();
        // The second load must reach the service with no bid to wait for, which brings the service
        // count to 2 while the requests stay the same.
        c.load();
        EXPECT_EQ(sdks.bidding->Requests().size(), bids) << "only the first load bids";
        EXPECT_EQ(sdks.mediation->CountOf(c.serviceLoad), 2);
        c.end();
    }
}

TEST_F(ApplovinAdMediationTest, WithoutABiddingApplicationIdNothingIsBidAndLoadsGoStraightToTheService) {
    // Cleared before InitSdk, since that is where the bidding service is given its application id.
    amazon.AppId.clear();
    auto m = Make();
    m->InitSdk();
    sdks.mediation->Start();
    m->LoadBanner(Vellum::Ads::AdPosition::BottomCenter);
    m->LoadInterstitial();
    m->LoadRewardedAd();
    EXPECT_TRUE(sdks.bidding->InitializedWith().empty());
    EXPECT_TRUE(sdks.bidding->Requests().empty());
    // The loads are counted with no bid answered, so a load that still waited for one would show
    // up as 0.
    for (const char* load : {"CreateBanner bn 5", "LoadInterstitial iv", "LoadRewardedAd rv"})
        EXPECT_EQ(sdks.mediation->CountOf(load), 1) << load;
}

TEST_F(ApplovinAdMediationTest, FailuresCarryTheirPrefixAndAFailedBannerIsDestroyedForAFreshOne) {
    amazon.AppId.clear();
    auto m = Started();
    EventLog events(*m);
    const auto service = Service();
    m->LoadBanner(Vellum::Ads::AdPosition::BottomCenter);
    // The banner counts as shown as soon as its load is asked, before the service has reported
    // anything.
    EXPECT_EQ(m->BannerState(), AdState::Shown);
    // The failure destroys the banner and returns the type to Idle. Without that step the load
    // below would be ignored as busy and no second banner would be created.
    service.onBannerLoadFailed("bn", {2, "no fill"});
    EXPECT_EQ(sdks.mediation->CountOf("DestroyBanner bn"), 1);
    EXPECT_EQ(m->BannerState(), AdState::Idle);
    m->LoadBanner(Vellum::Ads::AdPosition::BottomCenter);
    EXPECT_EQ(sdks.mediation->CountOf("CreateBanner bn 5"), 2);

    // The prefix tells the kind of failure: FailedToLoad: for a load and FailedToPlay: for a
    // display. The service's message follows it and its numeric code is left out.
    service.onInterstitialLoadFailed("iv", {2, "no fill"});
    service.onInterstitialDisplayFailed("iv", {5, "cannot show"}, {});
    service.onRewardedDisplayFailed("rv", {5, "cannot show"}, {});
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"BannerFailed bn FailedToLoad:no fill",
                                                        "InterstitialFailed iv FailedToLoad:no fill",
                                                        "InterstitialFailedToPlay iv FailedToPlay:cannot show",
                                                        "RewardedFailedToPlay rv FailedToPlay:cannot show"}));
}

// Which source serves an app-open show, by style, with or without each kind of ad.
TEST_F(ApplovinAdMediationTest, TheStyleDecidesWhetherAnInterstitialMayStandInForTheAppOpenAd) {
    // With AdmobAndInterstitial the app-open ad goes first and the interstitial steps in only when
    // there is none: with an interstitial alone, one interstitial show is expected and no app-open
    // show. OnlyAdmob ignores a ready interstitial, and a value outside the enumerators, such as
    // 7, has nothing to show even with both ads present.
    const struct {
        Style style;
        bool appOpenAd, interstitialReady;
        bool loaded, preAdsDialog;
        int appOpenShows, interstitialShows;
    } cases[] = {
        {Style::OnlyAdmob, true, true, true, false, 1, 0},
        {Style::OnlyAdmob, false, true, false, false, 0, 0},
        {Style::AdmobAndInterstitial, true, true, true, true, 1, 0},
        {Style::AdmobAndInterstitial, false, true, true, true, 0, 1},
        {Style::AdmobAndInterstitial, true, false, true, false, 1, 0},
        {Style::AdmobAndInterstitial, false, false, false, false, 0, 0},
        {static_cast<Style>(7), true, true, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << static_cast<int>(c.style) << ", app-open ad " << c.appOpenAd
                                          << ", interstitial " << c.interstitialReady);
        auto m = Started();
        m->InitAppOpenAd();
        // The ad is loaded under one fixed style and the row's style is set afterwards, so the
        // row's style bears only on the questions and the show.
        m->AppOpenAdsStyle = Style::OnlyAdmob;
        // Stays null in rows without an app-open ad, which the check on shows below counts as 0.
        std::shared_ptr<vellum_test::ScriptedAppOpenAd> ad;
        if (c.appOpenAd) {
            m->LoadAppOpenAd();
            ad = sdks.appOpen->Fill();
        }
        sdks.mediation->SetReady("iv", c.interstitialReady);
        m->AppOpenAdsStyle = c.style;
        EXPECT_EQ(m->IsAppOpenAdLoaded(), c.loaded);
        // The dialog follows the interstitial, not the app-open ad. Under AdmobAndInterstitial it
        // is wanted whenever an interstitial is ready, even if the app-open ad will be the one
        // shown, and not when only the app-open ad is there.
        EXPECT_EQ(m->ShouldShowPreAdsDialogForAppOpenAds(), c.preAdsDialog);
        sdks.mediation->ClearCalls();
        m->ShowAppOpenAd();
        EXPECT_EQ(ad ? ad->Shows() : 0, c.appOpenShows);
        EXPECT_EQ(sdks.mediation->CountOf("ShowInterstitial iv"), c.interstitialShows);
        // The mark is set only when an interstitial really stood in; later interstitial callbacks
        // depend on it to choose which event to raise.
        EXPECT_EQ(m->IsInterstitialShownAsAppOpen(), c.interstitialShows == 1);
    }
}

TEST_F(ApplovinAdMediationTest, AnInterstitialShownAsAnAppOpenAdEndsAsOneButIsPaidAsAnInterstitial) {
    auto m = Started();
    m->InitAppOpenAd();
    m->AppOpenAdsStyle = Style::AdmobAndInterstitial;
    EventLog events(*m);
    const auto service = Service();
    sdks.mediation->SetReady("iv", true);
    // Marks the interstitial as an app-open ad, so its end is reported through the app-open
    // events.
    ASSERT_TRUE(m->ShowInterstitialAsAppOpenAd());
    // Revenue ignores the mark: it is raised as interstitial revenue, because that is the unit
    // that earned it.
    service.onInterstitialRevenuePaid("iv", {"iv", "INTER", "net", "", 0.01, "exact"});
    // Raises AppOpenHidden and also clears the mark, so that the failure of the ordinary show
    // below is reported as an interstitial's.
    service.onInterstitialHidden("iv", {});
    // The next interstitial is an interstitial again, also when it cannot be shown.
    m->ShowInterstitial();
    service.onInterstitialDisplayFailed("iv", {5, "cannot show"}, {});
    ASSERT_TRUE(m->ShowInterstitialAsAppOpenAd());
    // The same service callback as two lines above now gives AppOpenFailedToPlay, because this
    // show was made as an app-open ad.
    service.onInterstitialDisplayFailed("iv", {5, "cannot show"}, {});
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"InterstitialRevenue iv", "AppOpenHidden iv",
                                                        "InterstitialFailedToPlay iv FailedToPlay:cannot show",
                                                        "AppOpenFailedToPlay iv FailedToPlay:cannot show"}));
    // A failed display has to free the app-open state as a hidden ad does, or later app-open ads
    // would find it busy.
    EXPECT_EQ(m->AppOpenState(), AdState::Idle);
}

TEST_F(ApplovinAdMediationTest, AnAppOpenAdHeldPastFourHoursIsNotShownAndTheNextLoadReplacesIt) {
    auto m = Started();
    m->InitAppOpenAd();
    EventLog events(*m);
    m->LoadAppOpenAd();
    // Fill answers the waiting load with an ad and returns it, so the test can go on to play that
    // ad's callbacks and count its shows.
    auto stale = sdks.appOpen->Fill();
    // The clock has not moved since the fill, so this is exactly the load time.
    const Vellum::DateTime loadedAt = Vellum::DateTime::Now();
    EXPECT_EQ(m->AppOpenAds()->ExpireTime(), loadedAt.AddHours(4));
    AdvanceHours(3.99);
    EXPECT_TRUE(m->IsAppOpenAdLoaded());
    // Adds the remaining 96 seconds: 14364 + 96 = 14460 seconds, which is 4 hours and 1 minute.
    // The checks thus lie just under and just over the limit.
    AdvanceHours(4 + 1.0 / 60 - 3.99);  // 4 h 1 min after the load
    EXPECT_FALSE(m->IsAppOpenAdLoaded());
    // An expired ad is refused before its show is reached, and the refusal raises no event, as the
    // list at the end confirms.
    m->ShowAppOpenAd();
    EXPECT_EQ(stale->Shows(), 0);

    m->LoadAppOpenAd();
    EXPECT_EQ(stale->Destroys(), 1);
    // With its callback removed, a late close of the old ad cannot raise AppOpenHidden or disturb
    // the state of the new one.
    EXPECT_FALSE(stale->Callbacks().onClosed) << "detached before it is destroyed";
    ASSERT_EQ(sdks.appOpen->Units(), (std::vector<std::string>{"ao", "ao"}));
    auto fresh = sdks.appOpen->Fill();
    EXPECT_TRUE(m->IsAppOpenAdLoaded());
    m->ShowAppOpenAd();
    EXPECT_EQ(fresh->Shows(), 1);
    // The service reports the opening and then the closing; the close raises AppOpenHidden,
    // destroys the ad and leaves the state Idle for another load.
    fresh->Open();
    fresh->Close();
    EXPECT_EQ(fresh->Destroys(), 1);
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"AppOpenLoaded ao", "AppOpenLoaded ao", "AppOpenShown ao",
                                                        "AppOpenHidden ao"}));
    EXPECT_EQ(m->AppOpenAds()->State(), AdState::Idle);
}

TEST_F(ApplovinAdMediationTest, AppOpenRevenueIsTheServicesMicrosInItsOwnCurrency) {
    auto m = Started();
    m->InitAppOpenAd();
    EventLog events(*m);
    m->LoadAppOpenAd();
    auto ad = sdks.appOpen->Fill();
    // The amount is in millionths: 1,234,567 / 1,000,000 = 1.234567. It stays in JPY, with no
    // conversion to another currency.
    ad->Pay({1'234'567, "JPY", vellum_test::Sdk::AdValue::Precision::Precise}, {"Network A", "instance-7"});
    // Stops the test if no revenue came, since the next line reads the first element.
    ASSERT_EQ(events.Revenues().size(), 1u);
    const AdRevenue r = events.Revenues()[0];
    EXPECT_DOUBLE_EQ(r.Revenue(), 1.234567);
    EXPECT_EQ(r.CurrencyCode(), "JPY");
    EXPECT_EQ(r.AdNetwork(), "Network A");
    EXPECT_EQ(r.AdType(), Vellum::Ads::AdType::AppOpen);
    // The ad unit is the instance that served the ad, while the placement is the unit the app
    // asked for, so the two differ here.
    EXPECT_EQ(r.AdUnitId(), "instance-7");
    EXPECT_EQ(r.AdPlacementId(), "ao");
    EXPECT_EQ(r.RevenuePrecision(), "Precise");
    EXPECT_EQ(r.AdFormat(), "APPOPEN");
}

TEST_F(ApplovinAdMediationTest, AppOpenLoadFailuresReportTheirTextAndReturnToIdle) {
    auto m = Started();
    m->InitAppOpenAd();
    EventLog events(*m);
    m->LoadAppOpenAd();
    // The service's text is passed on as it is, without the FailedToLoad: prefix that the other ad
    // types add.
    sdks.appOpen->Fail("no fill");
    // The adapter asks for the unit again at each load, so clearing it now affects the next one.
    appOpenUnit.clear();
    m->LoadAppOpenAd();
    EXPECT_EQ(sdks.appOpen->Units().size(), 1u) << "no request for an empty unit";
    // The second line has two spaces because its unit is empty. The failure is still raised as an
    // event, so a listener waiting for the load gets an answer.
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"AppOpenFailed ao no fill",
                                                        "AppOpenFailed  Ad Unit ID must not be empty."}));
    EXPECT_EQ(m->AppOpenAds()->State(), AdState::Idle);
}

// An adapter without its service, and the ones the framework does not serve, answer their start
// with a failure rather than never, so the start-up sequence goes on without ads.
TEST_F(ApplovinAdMediationTest, AdaptersWithoutAServiceReportAFailedStartAtOnce) {
    // Takes the service away before Make() builds the release adapter below, so that adapter has
    // nothing to start.
    Vellum::Ads::Sdk::MediationSdk::Install(nullptr);
    const auto android = engine::RuntimePlatform::Android;
    std::vector<std::pair<const char*, std::shared_ptr<AdMediation>>> adapters = {
        {"release adapter without its service", Make()},
        {"open bidding", std::make_shared<Vellum::Ads::AdmobAdMediation>(android, "b", "i", "r")},
        {"level play", std::make_shared<Vellum::Ads::IronsourceAdMediation>(android)},
        {"waterfall", std::make_shared<Vellum::Ads::MopubAdMediation>(android, "b", "i", "r")},
    };
    for (auto& [name, adapter] : adapters) {
        SCOPED_TRACE(name);
        // Subscribed before InitSdk, because these adapters answer within that call and a later
        // log would miss it.
        EventLog events(*adapter);
        adapter->InitSdk();
        EXPECT_EQ(events.Lines(), std::vector<std::string>{"InitedSdk false"});
    }
    // The scripted service is no longer installed, so not even the release adapter may have called
    // it.
    EXPECT_TRUE(sdks.mediation->Calls().empty());
}

}  // namespace
