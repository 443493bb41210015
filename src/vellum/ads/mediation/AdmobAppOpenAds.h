#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "vellum/ads/mediation/AdMediation.h"
#include "vellum/ads/sdk/AdSdks.h"
#include "vellum/ads/values/AdRevenue.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/Event.h"

namespace Vellum::Ads {

/// The app-open service's ad as the mediation adapter uses it: one ad at a time, loaded for the
/// ad manager's app-open unit and usable for four hours. The service's callbacks may come on any
/// thread; this only sets its state and raises its events there.
class AdmobAppOpenAds : public std::enable_shared_from_this<AdmobAppOpenAds> {
public:
    static constexpr const char* AdmobAdPlatformName = "AdMob";
    /// How long a loaded ad may be shown.
    static constexpr int ExpiryHours = 4;
    using AdState = AdMediation::AdState;
    /// The unit to load, read each time one is needed (the ad manager's id of the running platform).
    using UnitIdSource = std::function<std::string()>;

    AdmobAppOpenAds(std::shared_ptr<Sdk::IAppOpenSdk> sdk, UnitIdSource unitId);
    ~AdmobAppOpenAds();
    AdmobAppOpenAds(const AdmobAppOpenAds&) = delete;
    AdmobAppOpenAds& operator=(const AdmobAppOpenAds&) = delete;

    Event<std::string> OnLoaded, OnShown, OnClicked, OnHidden;
    Event<std::string, AdRevenue> OnRevenuePaid;
    Event<std::string, std::string> OnFailedToLoad, OnFailedToPlay;

    /// An ad is held and `now` is before its expiry.
    bool IsAvailable() const;
    /// Asks for an ad unless one is loading, showing or held unexpired. A held ad that has expired
    /// is replaced (see the source for why).
    void Load();
    /// Shows the held ad; without one, OnFailedToLoad("AdMob AppOpenAd is not loaded yet.").
    void Show();
    /// Detaches the held ad's callbacks, lets the service destroy it and drops it; state Idle.
    void Destroy();
    AdState State() const;
    /// When the held ad stops being usable (local time); meaningless without one.
    DateTime ExpireTime() const;

private:
    void OnLoadAnswered(const std::string& unit, std::shared_ptr<Sdk::IAppOpenAd> ad,
                        std::optional<Sdk::ErrorInfo> error);
    void Attach(const std::string& unit, const std::shared_ptr<Sdk::IAppOpenAd>& ad);
    void OnPaid(const std::string& unit, const Sdk::AdValue& value, const Sdk::AdSourceInfo& source);

    const std::shared_ptr<Sdk::IAppOpenSdk> sdk;
    const UnitIdSource unitId;
    mutable std::mutex mutex;
    // Guarded by mutex: the service's threads and the main thread both reach them.
    std::shared_ptr<Sdk::IAppOpenAd> appOpenAd;
    DateTime expireTime = DateTime::MinValue();
    AdState state = AdState::Idle;
};

}  // namespace Vellum::Ads
