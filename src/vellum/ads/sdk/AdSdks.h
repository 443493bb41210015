#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "vellum/common/PlatformService.h"

// The outside ad services as the framework's adapters use them: the mediation service, the
// header-bidding service and the app-open service. Callbacks may arrive on any thread of the
// service's own, as the real services' do; the adapters only set their states and raise their
// events there. Each slot answers with a silent null service until the app or a test installs one.
namespace Vellum::Ads::Sdk {

/// Where the mediation service believes the user is, which decides whether consent is needed.
enum class UserGeography : std::int32_t { Unknown = 0, Gdpr = 1, Other = 2 };

/// What the mediation service reports once it has started.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
    UserGeography consentFlowUserGeography = UserGeography::Unknown;
};

/// The ad behind a callback: which network served it and what it paid (revenue in USD).
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "BANNER", "INTER", "REWARDED"
    std::string networkName;
    std::string placement;
    double revenue = 0;
    std::string revenuePrecision;
};

/// Why a load or a show failed.
struct ErrorInfo {
    int code = 0;
    std::string message;
};

/// What a rewarded video grants.
struct RewardInfo {
    std::string label;
    int amount = 0;
};

/// The banner's place on the screen.
enum class BannerPosition : std::int32_t {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    BottomLeft,
    BottomCenter,
    BottomRight
};

/// The mediation service's callbacks; each names the ad unit it is about. Unset members are not called.
struct MediationCallbacks {
    using Unit = const std::string&;
    std::function<void(const SdkConfiguration&)> onSdkInitialized;

    std::function<void(Unit, const AdInfo&)> onBannerLoaded, onBannerClicked, onBannerExpanded,
        onBannerCollapsed, onBannerRevenuePaid;
    std::function<void(Unit, const ErrorInfo&)> onBannerLoadFailed;

    std::function<void(Unit, const AdInfo&)> onInterstitialLoaded, onInterstitialDisplayed,
        onInterstitialClicked, onInterstitialHidden, onInterstitialRevenuePaid;
    std::function<void(Unit, const ErrorInfo&)> onInterstitialLoadFailed;
    std::function<void(Unit, const ErrorInfo&, const AdInfo&)> onInterstitialDisplayFailed;

    std::function<void(Unit, const AdInfo&)> onRewardedLoaded, onRewardedDisplayed, onRewardedClicked,
        onRewardedHidden, onRewardedRevenuePaid;
    std::function<void(Unit, const RewardInfo&, const AdInfo&)> onRewardedReceivedReward;
    std::function<void(Unit, const ErrorInfo&)> onRewardedLoadFailed;
    std::function<void(Unit, const ErrorInfo&, const AdInfo&)> onRewardedDisplayFailed;
};

/// The mediation service: one start, then banners, interstitials and rewarded videos by ad unit.
class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;
    virtual void SetVerboseLogging(bool enabled) = 0;
    /// Replaces every callback; set before the start.
    virtual void SetCallbacks(MediationCallbacks callbacks) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    /// Starts the service; onSdkInitialized follows asynchronously.
    virtual void InitializeSdk() = 0;
    /// The configuration as last reported (the geography may change after a consent flow).
    virtual SdkConfiguration GetSdkConfiguration() = 0;
    virtual void ShowMediationDebugger() = 0;

    /// The service's consent platform: shows its consent flow for a user who has started before;
    /// done gets an error when the flow could not run.
    virtual void ShowConsentFlowForExistingUser(std::function<void(std::optional<ErrorInfo>)> done) = 0;
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, engine::Color color) = 0;
    /// A value handed to the service with the unit's next load (header-bidding answers).
    virtual void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                              const std::string& value) = 0;
    virtual void StartBannerAutoRefresh(const std::string& unit) = 0;
    virtual void StopBannerAutoRefresh(const std::string& unit) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;

    virtual void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                    const std::string& value) = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;

    virtual void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                  const std::string& value) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;
};

/// One header-bidding request: a slot of a size, marked as mediated by the mediation service.
struct BidRequest {
    enum class Kind : std::int32_t { Banner, Interstitial, Video };
    Kind kind = Kind::Banner;
    std::string slotId;
    int width = 0;  // 0 for an interstitial, which takes the whole screen
    int height = 0;
    bool mediatedByMax = true;
};

/// The header-bidding service: bids asked before the first load of each ad type.
class IHeaderBiddingSdk {
public:
    virtual ~IHeaderBiddingSdk() = default;
    virtual void Initialize(const std::string& appId) = 0;
    /// Exactly one of the two callbacks answers: the bid (an opaque text the mediation service
    /// reads) or the error.
    virtual void LoadBid(const BidRequest& request, std::function<void(const std::string& bid)> onSuccess,
                         std::function<void(const ErrorInfo& error)> onFailure) = 0;
};

/// What an app-open impression paid: micros of the service's own currency.
struct AdValue {
    enum class Precision : std::int32_t { Unknown, Estimated, PublisherProvided, Precise };
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    Precision precision = Precision::Unknown;
};

/// The network that served an app-open ad.
struct AdSourceInfo {
    std::string name;
    std::string instanceName;
};

/// The callbacks of one loaded app-open ad. Unset members are not called.
struct AppOpenAdCallbacks {
    std::function<void()> onOpened, onClicked, onClosed;
    std::function<void(const AdValue&, const AdSourceInfo&)> onPaid;
    /// Without an error text the service gave no reason.
    std::function<void(std::optional<ErrorInfo>)> onFailedToShow;
};

/// One loaded app-open ad, usable until it is shown or destroyed.
class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;
    virtual void SetCallbacks(AppOpenAdCallbacks callbacks) = 0;
    virtual void Show() = 0;
    /// Detaches nothing by itself: clear the callbacks first when they must not fire.
    virtual void Destroy() = 0;
};

/// The app-open service: loads app-open ads by unit.
class IAppOpenSdk {
public:
    virtual ~IAppOpenSdk() = default;
    /// done gets the ad, or no ad and (usually) an error.
    virtual void Load(const std::string& unit,
                      std::function<void(std::shared_ptr<IAppOpenAd> ad, std::optional<ErrorInfo> error)> done) = 0;
};

/// What answers while no service is installed: nothing starts, loads and shows are dropped.
class NoMediationSdk : public IMediationSdk {
public:
    void SetVerboseLogging(bool) override {}
    void SetCallbacks(MediationCallbacks) override {}
    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override {}
    SdkConfiguration GetSdkConfiguration() override { return {}; }
    void ShowMediationDebugger() override {}
    void ShowConsentFlowForExistingUser(std::function<void(std::optional<ErrorInfo>)> done) override {
        if (done) done(ErrorInfo{-1, "No mediation service"});
    }
    void SetHasUserConsent(bool) override {}
    void SetDoNotSell(bool) override {}
    void CreateBanner(const std::string&, BannerPosition) override {}
    void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
    void SetBannerLocalExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void StartBannerAutoRefresh(const std::string&) override {}
    void StopBannerAutoRefresh(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
    void SetInterstitialLocalExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void LoadInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) override { return false; }
    void ShowInterstitial(const std::string&) override {}
    void SetRewardedAdLocalExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void LoadRewardedAd(const std::string&) override {}
    bool IsRewardedAdReady(const std::string&) override { return false; }
    void ShowRewardedAd(const std::string&) override {}
};
class NoHeaderBiddingSdk : public IHeaderBiddingSdk {
public:
    void Initialize(const std::string&) override {}
    void LoadBid(const BidRequest&, std::function<void(const std::string&)>,
                 std::function<void(const ErrorInfo&)> onFailure) override {
        if (onFailure) onFailure(ErrorInfo{-1, "No header-bidding service"});
    }
};
class NoAppOpenSdk : public IAppOpenSdk {
public:
    void Load(const std::string&,
              std::function<void(std::shared_ptr<IAppOpenAd>, std::optional<ErrorInfo>)> done) override {
        if (done) done(nullptr, ErrorInfo{-1, "No app-open service"});
    }
};

using MediationSdk = PlatformService<IMediationSdk, NoMediationSdk>;
using HeaderBiddingSdk = PlatformService<IHeaderBiddingSdk, NoHeaderBiddingSdk>;
using AppOpenSdk = PlatformService<IAppOpenSdk, NoAppOpenSdk>;

}  // namespace Vellum::Ads::Sdk
