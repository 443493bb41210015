// The stand-in app-open service: loads, one show per ad with its close rule, revenue in micros.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdNetworkFixture.h"
#include "engine/core/GameObject.h"
#include "platform/ads/FullScreenAdView.h"

namespace {

using Vellum::Ads::Sdk::ErrorInfo;
using Vellum::Ads::Sdk::IAppOpenAd;

// Drives one app-open ad at a time through load, show and close, and records what it reports. Load
// gives back the ad, or null on failure; Listen has to be called on that ad before Show, or its
// opened, paid and closed events go unrecorded.
class StandInAppOpen : public adtest::AdNetworkFixture {
protected:
    std::shared_ptr<IAppOpenAd> Load(const std::string& unit) {
        std::shared_ptr<IAppOpenAd> loaded;
        // The callback writes to a local by reference, so it has to run before Load returns. The 1
        // s advance below matches the latency in Calm; a test with a longer loadLatency needs a
        // longer advance.
        ads->appOpen().Load(unit, [this, &loaded](std::shared_ptr<IAppOpenAd> ad, std::optional<ErrorInfo> error) {
            loaded = ad;
            rec.Add(ad ? "loaded" : "failed:" + std::to_string(error ? error->code : 0));
        });
        Advance(1.0);
        return loaded;
    }
    void Listen(IAppOpenAd& ad) {
        Vellum::Ads::Sdk::AppOpenAdCallbacks cb;
        cb.onOpened = [this] { rec.Add("opened"); };
        cb.onClosed = [this] { rec.Add("closed"); };
        cb.onPaid = [this](const Vellum::Ads::Sdk::AdValue& v, const Vellum::Ads::Sdk::AdSourceInfo& s) {
            rec.Add("paid:" + std::to_string(v.valueMicros) + ":" + v.currencyCode + ":" + s.name);
        };
        cb.onFailedToShow = [this](std::optional<ErrorInfo> e) { rec.Add(e ? "failedToShow" : "failedToShow:none"); };
        ad.SetCallbacks(cb);
    }
};

TEST_F(StandInAppOpen, LoadAnswersWithAnAdANoFillOrANetworkError) {
    struct Case {
        const char* name;
        std::string unit;
        double fill;
        bool online;
        std::string answer;
    };
    for (const Case& c : {Case{"fill", "ao", 1.0, true, "loaded"}, Case{"no fill", "ao", 0.0, true, "failed:3"},
                          Case{"offline", "ao", 1.0, false, "failed:2"}, Case{"no unit", "", 1.0, true, "failed:1"}}) {
        SCOPED_TRACE(c.name);
        ads.reset();
        rec.Clear();
        auto settings = Calm();
        settings.appOpenFillRate = c.fill;
        Make(settings);
        // The fakes outlive each case, so this is set every time: the last case would otherwise
        // still be offline from the one before.
        services.reachability().SetReachable(c.online);
        Load(c.unit);
        // Comparing the whole list also shows that the load was answered just once.
        EXPECT_EQ(rec.Events(), std::vector<std::string>{c.answer});
        EXPECT_FALSE(rec.AnyOnMainThread());
    }
}

TEST_F(StandInAppOpen, ShowsOnceWithItsRevenueInMicrosOfItsCurrency) {
    auto settings = Calm();
    settings.appOpenCurrencyCode = "EUR";
    Make(settings);
    auto ad = Load("ao");
    ASSERT_NE(ad, nullptr);
    Listen(*ad);
    rec.Clear();
    ad->Show();
    Advance(0.1);
    // Calm's network carries 1.234567, which times a million is 1234567 micros. The order counts
    // too: opened comes before paid.
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"opened", "paid:1234567:EUR:Test Network"}));
    auto* view = engine::FindObjectOfType<platform::ads::FullScreenAdView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->kind(), platform::ads::FullScreenAdView::Kind::AppOpen);
    EXPECT_FALSE(view->ReadyToClose());
    // 3.2 s after the show in all, past the close delay of 3 s.
    Advance(3.1);
    ASSERT_TRUE(view->ReadyToClose());
    Press(view->CloseButton());
    // The tap itself does not wait, so without this the closed event might not be recorded yet.
    ads->network().WaitForCallbacks();
    EXPECT_EQ(rec.Events().back(), "closed");

    rec.Clear();
    ad->Show();
    Advance(0.1);
    EXPECT_EQ(rec.Events(), std::vector<std::string>{"failedToShow"}) << "an app-open ad shows once";
}

}  // namespace
