#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "vellum/ads/AmazonAdIds.h"
#include "vellum/ads/mediation/AdMediation.h"
#include "vellum/ads/mediation/AdmobAppOpenAds.h"
#include "vellum/ads/sdk/AdSdks.h"

namespace Vellum::Ads {

/// The release adapter: banners, interstitials and rewarded videos through the mediation service,
/// with a header-bidding request before the first load of each type, and app-open ads through the
/// app-open service (or a loaded interstitial standing in for one, by AppOpenAdsStyle). The
/// services' callbacks come on their own threads; this only sets its states and raises its events.
class ApplovinAdMediation : public AdMediation, public std::enable_shared_from_this<ApplovinAdMediation> {
public:
    static constexpr int AmazonBannerWidth = 320;
    static constexpr int AmazonBannerHeight = 50;
    static constexpr int AmazonTabletBannerWidth = 728;
    static constexpr int AmazonTabletBannerHeight = 90;
    static constexpr int AmazonRewardedWidth = 320;
    static constexpr int AmazonRewardedHeight = 480;
    static constexpr const char* AmazonEventResponse = "amazon_ad_response";
    static constexpr const char* AmazonEventError = "amazon_ad_error";

    /// What the adapter reads from the ad manager's settings, each when it needs it (main thread).
    struct Settings {
        /// The mediation service's key (a per-game setting; never logged).
        std::string sdkKey;
        /// The header-bidding ids of the running platform.
        std::function<AmazonAdIds()> amazonAdIds;
        /// The colour the service paints behind the banner.
        std::function<engine::Color()> bannerBackgroundColor;
        /// The app-open unit of the running platform.
        std::function<std::string()> appOpenUnitId;
    };

    /// Over the services installed now (Sdk::MediationSdk, HeaderBiddingSdk, AppOpenSdk).
    ApplovinAdMediation(engine::RuntimePlatform platform, std::string bannerId, std::string interstitialId,
                        std::string rewardedVideoId, Settings settings);

    /// Registers for the service's callbacks, starts the header bidding when its set has an
    /// application id, gives the service its key and starts it; OnInitedSdk follows from its
    /// thread. With no mediation service on the device, reports a failed start at once.
    void InitSdk() override;
    /// Runs the service's consent flow for a user who started before, then reads the geography.
    void UpdateConsentManagementPlatformStatus(DoneCallback done) override;

    void LoadBanner(AdPosition position) override;
    void ShowBanner() override;
    void HideBanner() override;
    /// Only a banner that is up is destroyed.
    void DestroyBanner() override;
    /// The service's own "ready" answer, not the adapter's state.
    bool IsInterstitialLoaded() const override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsRewardedAdLoaded() const override;
    void LoadRewardedAd() override;
    void ShowRewardedAd() override;

    bool ShouldShowPreAdsDialogForAppOpenAds() const override;
    bool IsAppOpenAdLoaded() const override;
    /// Once: the app-open ad and its events.
    void InitAppOpenAd() override;
    void LoadAppOpenAd() override;
    void ShowAppOpenAd() override;

    bool CanShowAdmobAppOpenAd() const;
    bool CanShowIntersitialAsAppOpenAd() const;
    /// Shows the app-open ad when one is usable; false otherwise.
    bool ShowAdmobAppOpenAd();
    /// Shows the ready interstitial in place of an app-open ad, so its end reports as one.
    bool ShowInterstitialAsAppOpenAd();
    bool IsInterstitialShownAsAppOpen() const { return isInterstitialShownAsAppOpen; }
    /// Null before InitAppOpenAd.
    AdmobAppOpenAds* AppOpenAds() const { return admobAppOpenAds.get(); }

    /// The platform status the service's geography means.
    static ConsentManagementPlatformStatus StatusOf(Sdk::UserGeography geography);
    /// The service's banner place of a position (any other value: centred).
    static Sdk::BannerPosition ToSdkPosition(AdPosition position);
    /// Tells the installed mediation service the user's consent and the do-not-sell flag.
    static void SetUserPrivacy(bool hasUserConsent, bool doNotSell);

private:
    using ExtraSetter = std::function<void(const std::string& key, const std::string& value)>;

    void RegisterCallbacks();
    void OnSdkStarted(const Sdk::SdkConfiguration& configuration);
    void OnInterstitialHiddenBySdk(const std::string& unit);
    void OnInterstitialDisplayFailedBySdk(const std::string& unit, const std::string& error);
    /// The shared load: ignored unless the type is Idle; on the type's first load a bid for the
    /// slot is asked first and its answer attached through setExtra; then loadStep.
    void LoadWithFirstBid(std::atomic<AdState>& state, bool& isFirstLoad, std::string AmazonAdIds::*slot,
                          Sdk::BidRequest request, ExtraSetter setExtra, std::function<void()> loadStep);

    const Settings settings;
    const std::shared_ptr<Sdk::IMediationSdk> sdk;
    const std::shared_ptr<Sdk::IHeaderBiddingSdk> bidding;
    std::shared_ptr<AdmobAppOpenAds> admobAppOpenAds;
    std::atomic<bool> isInterstitialShownAsAppOpen{false};
    // Loads are asked on the main thread only.
    bool isFirstLoadForBanner = true;
    bool isFirstLoadForInterstitial = true;
    bool isFirstLoadForRewarded = true;
};

}  // namespace Vellum::Ads
