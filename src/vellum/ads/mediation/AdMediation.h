#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/app/Application.h"
#include "vellum/ads/values/AdRevenue.h"
#include "vellum/ads/values/AdReward.h"
#include "vellum/ads/values/AdTypes.h"
#include "vellum/common/Event.h"

namespace Vellum::Ads {

/// Where on the screen a banner sits.
enum class AdPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6
};

/// What the consent platform of the mediation service reported.
enum class ConsentManagementPlatformStatus : std::int32_t {
    Undefined = 0,
    NotRequired = 1,
    Obtained = 2
};

/// The adapter between the ad manager and one ad-serving service, and the configuration record
/// of that service on one platform (type, platform, three unit ids). The manager only calls these
/// operations and listens to these events; a subclass reports its service's callbacks through the
/// Emit… operations, which set the type's state first. Callbacks may come on any thread: the
/// states are atomic and the events are safe to raise from anywhere.
class AdMediation {
public:
    enum class AdState : std::int32_t {
        Idle = 0,
        Loading = 1,
        Loaded = 2,
        Shown = 3
    };
    enum class AppOpenAdsType : std::int32_t {
        OnlyAdmob = 0,
        AdmobAndInterstitial = 1
    };
    using DoneCallback = std::function<void(bool, ConsentManagementPlatformStatus)>;

    AdMediation() = default;
    AdMediation(AdMediationType type, engine::RuntimePlatform platform, std::string bannerId,
                std::string interstitialId, std::string rewardedVideoId);
    virtual ~AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    AdMediationType Type = AdMediationType::Dummy;
    engine::RuntimePlatform Platform = engine::RuntimePlatform::IPhonePlayer;
    std::atomic<AppOpenAdsType> AppOpenAdsStyle{AppOpenAdsType::OnlyAdmob};
    std::atomic<ConsentManagementPlatformStatus> consentManagementPlatformStatus{
        ConsentManagementPlatformStatus::Undefined};
    std::string BannerId;
    bool ShouldShowVellumCommonBannerBackground = false;
    std::string InterstitialId;
    std::string RewardedVideoId;

    Event<bool> OnInitedSdk;
    Event<std::string> OnBannerLoaded, OnInterstitialLoaded, OnRewardedAdLoaded, OnAppOpenAdLoaded;
    Event<std::string> OnInterstitialShown, OnRewardedAdShown, OnAppOpenAdShown;
    Event<std::string> OnBannerClicked, OnInterstitialClicked, OnRewardedAdClicked, OnAppOpenAdClicked;
    Event<std::string> OnInterstitialHidden, OnRewardedAdHidden, OnAppOpenAdHidden;
    Event<std::string> OnBannerExpanded, OnBannerCollapsed;
    Event<std::string, AdRevenue> OnBannerRevenuePaid, OnInterstitialRevenuePaid, OnRewardedAdRevenuePaid,
        OnAppOpenAdRevenuePaid;
    Event<std::string, AdReward> OnRewardedAdReceivedReward;
    /// Failed to load (the interstitial's keeps the service's historical spelling).
    Event<std::string, std::string> OnBannerFailed, OnInterstitialFalied, OnRewardedAdFailed, OnAppOpenAdFailed;
    Event<std::string, std::string> OnInterstitialFailedToPlay, OnRewardedAdFailedToPlay, OnAppOpenAdFailedToPlay;

    /// Base: no consent platform needed, every state Idle, then OnInitedSdk(true).
    virtual void InitSdk();
    /// Base: done(true, NotRequired).
    virtual void UpdateConsentManagementPlatformStatus(DoneCallback done);
    virtual void InitBanner() { bannerState = AdState::Idle; }
    virtual void LoadBanner(AdPosition) { bannerState = AdState::Loading; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void DestroyBanner() {}
    virtual bool IsInterstitialLoaded() const { return interstitialState == AdState::Loaded; }
    virtual void InitInterstitial() { interstitialState = AdState::Idle; }
    virtual void LoadInterstitial() { interstitialState = AdState::Loading; }
    virtual void ShowInterstitial() {}
    /// delay: seconds of real time.
    virtual void HideInterstitial(float) {}
    virtual bool IsRewardedAdLoaded() const { return rewardedState == AdState::Loaded; }
    virtual void InitRewardedAd() { rewardedState = AdState::Idle; }
    virtual void LoadRewardedAd() { rewardedState = AdState::Loading; }
    virtual void ShowRewardedAd() {}
    virtual void HideRewardedAd(const AdReward&) {}
    virtual bool ShouldShowPreAdsDialogForAppOpenAds() const { return false; }
    virtual bool IsAppOpenAdLoaded() const { return appOpenState == AdState::Loaded; }
    virtual void InitAppOpenAd() { appOpenState = AdState::Idle; }
    virtual void LoadAppOpenAd() { appOpenState = AdState::Loading; }
    virtual void ShowAppOpenAd() {}
    virtual void HideAppOpenAd(float) {}
    /// "SDK [B:banner, I:interstitial, R:rewarded]".
    virtual std::string ToString() const;

    bool IsInterstitialShown() const { return interstitialState == AdState::Shown; }
    bool IsRewardedAdShown() const { return rewardedState == AdState::Shown; }
    /// A banner goes from Loading straight to Shown, so loaded and shown are one answer.
    bool IsBannerLoaded() const { return bannerState == AdState::Shown; }
    bool IsBannerShown() const { return bannerState == AdState::Shown; }
    AdState BannerState() const { return bannerState; }
    AdState InterstitialState() const { return interstitialState; }
    AdState RewardedState() const { return rewardedState; }
    AdState AppOpenState() const { return appOpenState; }
    ConsentManagementPlatformStatus GetConsentManagementPlatformStatus() const {
        return consentManagementPlatformStatus;
    }
    /// Trims the three ids.
    void Trim();

    // What a subclass calls when its service reports; each sets the state, then raises the event.
    void EmitInitedSdkEvent(bool success);
    void EmitBannerLoadedEvent(const std::string& unit);
    void EmitBannerFailedEvent(const std::string& unit, const std::string& error);
    void EmitBannerClickedEvent(const std::string& unit) { OnBannerClicked.Invoke(unit); }
    void EmitBannerExpandedEvent(const std::string& unit) { OnBannerExpanded.Invoke(unit); }
    void EmitBannerCollapsedEvent(const std::string& unit) { OnBannerCollapsed.Invoke(unit); }
    void EmitBannerRevenuePaidEvent(const std::string& unit, const AdRevenue& r) { OnBannerRevenuePaid.Invoke(unit, r); }
    void EmitInterstitialLoadedEvent(const std::string& unit);
    void EmitInterstitialShownEvent(const std::string& unit);
    void EmitInterstitialClickedEvent(const std::string& unit) { OnInterstitialClicked.Invoke(unit); }
    void EmitInterstitialHiddenEvent(const std::string& unit);
    void EmitInterstitialRevenuePaidEvent(const std::string& unit, const AdRevenue& r) {
        OnInterstitialRevenuePaid.Invoke(unit, r);
    }
    void EmitInterstitialFailedEvent(const std::string& unit, const std::string& error);
    void EmitInterstitialFailedToPlayEvent(const std::string& unit, const std::string& error);
    void EmitRewardedAdLoadedEvent(const std::string& unit);
    void EmitRewardedAdShownEvent(const std::string& unit);
    void EmitRewardedAdClickedEvent(const std::string& unit) { OnRewardedAdClicked.Invoke(unit); }
    void EmitRewardedAdHiddenEvent(const std::string& unit);
    void EmitRewardedAdReceivedRewardEvent(const std::string& unit, const AdReward& reward) {
        OnRewardedAdReceivedReward.Invoke(unit, reward);
    }
    void EmitRewardedAdRevenuePaidEvent(const std::string& unit, const AdRevenue& r) {
        OnRewardedAdRevenuePaid.Invoke(unit, r);
    }
    void EmitRewardedAdFailedEvent(const std::string& unit, const std::string& error);
    void EmitRewardedAdFailedToPlayEvent(const std::string& unit, const std::string& error);
    void EmitAppOpenAdLoadedEvent(const std::string& unit);
    void EmitAppOpenAdShownEvent(const std::string& unit);
    void EmitAppOpenAdClickedEvent(const std::string& unit) { OnAppOpenAdClicked.Invoke(unit); }
    void EmitAppOpenAdHiddenEvent(const std::string& unit);
    void EmitAppOpenAdRevenuePaidEvent(const std::string& unit, const AdRevenue& r) {
        OnAppOpenAdRevenuePaid.Invoke(unit, r);
    }
    void EmitAppOpenAdFailedEvent(const std::string& unit, const std::string& error);
    void EmitAppOpenAdFailedToPlayEvent(const std::string& unit, const std::string& error);

protected:
    void SetAllStatesIdle();

    std::atomic<AdState> bannerState{AdState::Idle};
    std::atomic<AdState> interstitialState{AdState::Idle};
    std::atomic<AdState> rewardedState{AdState::Idle};
    std::atomic<AdState> appOpenState{AdState::Idle};
};

}  // namespace Vellum::Ads
