#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "vellum/ads/mediation/AdMediation.h"

namespace vellum_test {

/// An adapter whose service a test drives: it records every request (with the real time it
/// came), starts only when told, and reports loads, shows, rewards, payments and closes when
/// the test calls the Emit… operations, from whichever thread the test calls them.
class ScriptedAdapter : public Vellum::Ads::AdMediation {
public:
    struct Request {
        std::string what;
        float realtime;
    };

    ScriptedAdapter() {
        Type = Vellum::Ads::AdMediationType::ApplovinMax;
        InterstitialId = "iv-unit";
        RewardedVideoId = "rv-unit";
        BannerId = "bn-unit";
    }

    /// Start reported later, by Start().
    void InitSdk() override { Record("InitSdk"); }
    void Start(bool success = true) { EmitInitedSdkEvent(success); }

    void LoadBanner(Vellum::Ads::AdPosition p) override { Record("LoadBanner"), AdMediation::LoadBanner(p); }
    void LoadInterstitial() override { Record("LoadInterstitial"), AdMediation::LoadInterstitial(); }
    void LoadRewardedAd() override { Record("LoadRewardedAd"), AdMediation::LoadRewardedAd(); }
    void LoadAppOpenAd() override { Record("LoadAppOpenAd"), AdMediation::LoadAppOpenAd(); }
    void ShowBanner() override { Record("ShowBanner"); }
    void ShowInterstitial() override { Record("ShowInterstitial"); }
    void ShowRewardedAd() override { Record("ShowRewardedAd"); }
    void ShowAppOpenAd() override { Record("ShowAppOpenAd"); }

    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex);
        return requests;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& r : Requests()) names.push_back(r.what);
        return names;
    }
    int CountOf(const std::string& what) const {
        int n = 0;
        for (const auto& r : Requests()) n += r.what == what;
        return n;
    }

private:
    void Record(const char* what) {
        std::lock_guard lock(mutex);
        requests.push_back({what, engine::Time::realtimeSinceStartup()});
    }
    mutable std::mutex mutex;
    std::vector<Request> requests;
};

}  // namespace vellum_test
