// The release adapter's start, the mediation service's callbacks and the consent platform status.
// Loads, shows and the app-open operations are in ApplovinAdMediationAds.cpp.
#include "vellum/ads/mediation/ApplovinAdMediation.h"

#include <utility>

#include "engine/core/Log.h"
#include "vellum/ads/values/AdTypes.h"
#include "vellum/analytics/services/AnalyticsServices.h"

namespace Vellum::Ads {

namespace {

// The three paid callbacks share this, each naming its own type. An empty adFormat with
// AdType::Interstitial becomes "INTER", while a format the service did give is kept as it is. The
// last branch takes every remaining type, so passing a further one here without its own branch
// would report it as "REWARDED".
AdRevenue RevenueOf(AdType type, const Sdk::AdInfo& info) {
    // The mediation service pays in US dollars whatever the network.
    AdRevenue revenue(info.revenue, "USD", info.networkName, type, info.adUnitIdentifier, info.placement,
                      info.revenuePrecision);
    // The revenue report refuses a revenue without a format; a service that gave none gets the type's.
    revenue.SetAdFormat(!info.adFormat.empty() ? info.adFormat
                        : type == AdType::Banner       ? "BANNER"
                        : type == AdType::Interstitial ? "INTER"
                                                       : "REWARDED");
    return revenue;
}

// Serves the log line in OnSdkStarted. The switch has no default, so a compiler can warn when the
// enum grows, and the return after it covers a value outside the enum.
const char* GeographyName(Sdk::UserGeography geography) {
    switch (geography) {
        case Sdk::UserGeography::Unknown: return "Unknown";
        case Sdk::UserGeography::Gdpr: return "Gdpr";
        case Sdk::UserGeography::Other: return "Other";
    }
    return "Unknown";
}

}  // namespace

// Both services are taken once and kept for the adapter's life, so one installed later is not
// picked up by this instance. Callbacks cannot be registered here: weak_from_this stays empty
// until a shared_ptr owns the object, which is why that waits for InitSdk.
ApplovinAdMediation::ApplovinAdMediation(engine::RuntimePlatform platform, std::string bannerId,
                                         std::string interstitialId, std::string rewardedVideoId, Settings s)
    : AdMediation(AdMediationType::ApplovinMax, platform, std::move(bannerId), std::move(interstitialId),
                  std::move(rewardedVideoId)),
      settings(std::move(s)),
      sdk(Sdk::MediationSdk::Current()),
      bidding(Sdk::HeaderBiddingSdk::Current()) {}

// Only the geography decides; the user's actual choices are not looked at. Both callers ask after
// the service has answered, one at its start and one after the consent flow. Unknown leaves the
// switch and shares the final return with any value outside the enum.
ConsentManagementPlatformStatus ApplovinAdMediation::StatusOf(Sdk::UserGeography geography) {
    switch (geography) {
        case Sdk::UserGeography::Gdpr: return ConsentManagementPlatformStatus::Obtained;
        case Sdk::UserGeography::Other: return ConsentManagementPlatformStatus::NotRequired;
        case Sdk::UserGeography::Unknown: break;
    }
    return ConsentManagementPlatformStatus::Undefined;
}

// Mapped name by name instead of cast, so the two enums are free to number their values
// differently.
Sdk::BannerPosition ApplovinAdMediation::ToSdkPosition(AdPosition position) {
    switch (position) {
        case AdPosition::TopLeft: return Sdk::BannerPosition::TopLeft;
        case AdPosition::TopCenter: return Sdk::BannerPosition::TopCenter;
        case AdPosition::TopRight: return Sdk::BannerPosition::TopRight;
        case AdPosition::Centered: return Sdk::BannerPosition::Centered;
        case AdPosition::BottomLeft: return Sdk::BannerPosition::BottomLeft;
        case AdPosition::BottomCenter: return Sdk::BannerPosition::BottomCenter;
        case AdPosition::BottomRight: return Sdk::BannerPosition::BottomRight;
    }
    return Sdk::BannerPosition::Centered;
}

// Static, so it works without an adapter. It asks for the installed service at each call and does
// not use an adapter's kept sdk; holding the pointer locally makes both flags reach the same
// service.
void ApplovinAdMediation::SetUserPrivacy(bool hasUserConsent, bool doNotSell) {
    const auto service = Sdk::MediationSdk::Current();
    service->SetHasUserConsent(hasUserConsent);
    service->SetDoNotSell(doNotSell);
}

// The adapter must already be owned by a shared_ptr, because the callbacks registered here find it
// through weak_from_this. Listeners of the start event should be attached before this call, as the
// branch without a service emits it from inside.
void ApplovinAdMediation::InitSdk() {
    // The service paints the banner's background itself.
    ShouldShowVellumCommonBannerBackground = false;
    // The cast gives null for any other kind of service, so a real one goes on to the normal start
    // below.
    if (dynamic_cast<Sdk::NoMediationSdk*>(sdk.get())) {
        // A device without the service would otherwise wait for a start that never comes, and the
        // start-up sequence with it.
        engine::Log::Warning("ApplovinAdMediation.InitSdk: no mediation service installed; no ads this run");
        // No callbacks are registered and no key is set on this path, and
        // consentManagementPlatformStatus keeps the value it had.
        EmitInitedSdkEvent(false);
        return;
    }
    if (Analytics::AnalyticsServices::IsDemoBundleId()) sdk->SetVerboseLogging(true);
    // Must come before InitializeSdk: the result of the start arrives through onSdkInitialized,
    // and with no callback in place OnSdkStarted would not run and the start event would not be
    // raised.
    RegisterCallbacks();
    // LoadWithFirstBid makes the same IsValid check before it asks for a bid, so a set that is
    // refused here leads to plain loads later. A missing getter counts as a default-built set.
    if (const AmazonAdIds ids = settings.amazonAdIds ? settings.amazonAdIds() : AmazonAdIds{}; ids.IsValid())
        bidding->Initialize(ids.AppId);
    // Consent is not passed here: it reaches the service once the consent flow has finished.
    sdk->SetSdkKey(settings.sdkKey);
    // Last, because the answer may come on another thread as soon as this is called; the key and
    // the callbacks have to be in place by then.
    sdk->InitializeSdk();
}

// Runs in the service's callback, not in InitSdk. A failed start passes through here too: its
// geography is stored in the same way and the event then carries false.
void ApplovinAdMediation::OnSdkStarted(const Sdk::SdkConfiguration& configuration) {
    if (Analytics::AnalyticsServices::IsDemoBundleId()) {
        engine::Log::Info(std::string("SUCCESS: ") + (configuration.isSuccessfullyInitialized ? "True" : "False") +
                          ", COUNTRY: " + configuration.countryCode +
                          ", CPM: " + GeographyName(configuration.consentFlowUserGeography));
        sdk->ShowMediationDebugger();
    }
    // Stored before the event, so a listener that reads the status during the start event sees the
    // new one. A Gdpr geography, for example, is already Obtained when the event goes out.
    consentManagementPlatformStatus = StatusOf(configuration.consentFlowUserGeography);
    EmitInitedSdkEvent(configuration.isSuccessfullyInitialized);
}

// Most callbacks turn straight into an event of the base class. The exceptions are a failed banner
// load, which takes the banner down first, and the two ends of an interstitial, which may belong
// to an app-open request.
void ApplovinAdMediation::RegisterCallbacks() {
    std::weak_ptr<ApplovinAdMediation> weak = weak_from_this();
    // Each callback reaches the adapter only while it lives: the service outlives it.
    auto on = [weak](auto body) {
        // The locked pointer keeps the adapter alive until body returns, so it cannot vanish
        // halfway through an event. If its owner lets go meanwhile, the last reference is dropped
        // here and the destructor runs on the callback's thread.
        return [weak, body](auto&&... args) {
            if (auto self = weak.lock()) body(*self, args...);
        };
    };
    using Unit = const std::string&;
    using Info = const Sdk::AdInfo&;
    using Error = const Sdk::ErrorInfo&;
    Sdk::MediationCallbacks c;
    c.onSdkInitialized = on([](ApplovinAdMediation& m, const Sdk::SdkConfiguration& conf) { m.OnSdkStarted(conf); });

    c.onBannerLoaded = on([](ApplovinAdMediation& m, Unit u, Info) { m.EmitBannerLoadedEvent(u); });
    c.onBannerExpanded = on([](ApplovinAdMediation& m, Unit u, Info) { m.EmitBannerExpandedEvent(u); });
    c.onBannerCollapsed = on([](ApplovinAdMediation& m, Unit u, Info) { m.EmitBannerCollapsedEvent(u); });
    c.onBannerClicked = on([](ApplovinAdMediation& m, Unit u, Info) { m.EmitBannerClickedEvent(u); });
    c.onBannerRevenuePaid = on([](ApplovinAdMediation& m, Unit u, Info i) {
        m.EmitBannerRevenuePaidEvent(u, RevenueOf(AdType::Banner, i));
    });
    c.onBannerLoadFailed = on([](ApplovinAdMediation& m, Unit u, Error e) {
        // Destroyed while it still counts as up (DestroyBanner leaves a banner that is not up
        // alone), so the next request creates a fresh one.
        m.DestroyBanner();
        // The prefix tells a failed load from a failed show: a message "no fill" reaches listeners
        // as "FailedToLoad:no fill", while the display callbacks below use "FailedToPlay:".
        m.EmitBannerFailedEvent(u, "FailedToLoad:" + e.message);
    });

    c.onInterstitialLoaded = on([](ApplovinAdMediation& m, Unit u, Info) { m.EmitInterstitialLoadedEvent(u); });
    c.onInterstitialDisplayed = on([](ApplovinAdMediation& m, Unit u, Info) { m.EmitInterstitialShownEvent(u); });
    c.onInterstitialClicked = on([](ApplovinAdMediation& m, Unit u, Info) { m.EmitInterstitialClickedEvent(u); });
    c.onInterstitialHidden = on([](ApplovinAdMediation& m, Unit u, Info) { m.OnInterstitialHiddenBySdk(u); });
    // Also when it stood in for an app-open ad: it was an interstitial impression.
    c.onInterstitialRevenuePaid = on([](ApplovinAdMediation& m, Unit u, Info i) {
        m.EmitInterstitialRevenuePaidEvent(u, RevenueOf(AdType::Interstitial, i));
    });
    c.onInterstitialLoadFailed = on([](ApplovinAdMediation& m, Unit u, Error e) {
        m.EmitInterstitialFailedEvent(u, "FailedToLoad:" + e.message);
    });
    c.onInterstitialDisplayFailed = on([](ApplovinAdMediation& m, Unit u, Error e, Info) {
        m.OnInterstitialDisplayFailedBySdk(u, "FailedToPlay:" + e.message);
    });

    c.onRewardedLoaded = on([](ApplovinAdMediation& m, Unit u, Info) { m.EmitRewardedAdLoadedEvent(u); });
    c.onRewardedDisplayed = on([](ApplovinAdMediation& m, Unit u, Info) { m.EmitRewardedAdShownEvent(u); });
    c.onRewardedClicked = on([](ApplovinAdMediation& m, Unit u, Info) { m.EmitRewardedAdClickedEvent(u); });
    c.onRewardedHidden = on([](ApplovinAdMediation& m, Unit u, Info) { m.EmitRewardedAdHiddenEvent(u); });
    // The reward is passed on when it comes, without waiting for the hidden callback. The amount
    // is narrowed to float, so whole numbers above 16,777,216 may not stay exact.
    c.onRewardedReceivedReward = on([](ApplovinAdMediation& m, Unit u, const Sdk::RewardInfo& r, Info) {
        m.EmitRewardedAdReceivedRewardEvent(u, AdReward(r.label, static_cast<float>(r.amount)));
    });
    c.onRewardedRevenuePaid = on([](ApplovinAdMediation& m, Unit u, Info i) {
        m.EmitRewardedAdRevenuePaidEvent(u, RevenueOf(AdType::Rewarded, i));
    });
    c.onRewardedLoadFailed = on([](ApplovinAdMediation& m, Unit u, Error e) {
        m.EmitRewardedAdFailedEvent(u, "FailedToLoad:" + e.message);
    });
    c.onRewardedDisplayFailed = on([](ApplovinAdMediation& m, Unit u, Error e, Info) {
        m.EmitRewardedAdFailedToPlayEvent(u, "FailedToPlay:" + e.message);
    });
    sdk->SetCallbacks(std::move(c));
}

void ApplovinAdMediation::OnInterstitialHiddenBySdk(const std::string& unit) {
    if (isInterstitialShownAsAppOpen.exchange(false)) {
        // It stood in for an app-open ad: the ad manager ends the app-open request, not an
        // interstitial one, and leaves its interstitial pacing alone.
        interstitialState = AdState::Idle;
        EmitAppOpenAdHiddenEvent(unit);
        return;
    }
    EmitInterstitialHiddenEvent(unit);
}

void ApplovinAdMediation::OnInterstitialDisplayFailedBySdk(const std::string& unit, const std::string& error) {
    if (isInterstitialShownAsAppOpen.exchange(false)) {
        // Set by hand because the app-open event goes out in place of the interstitial one.
        // LoadWithFirstBid accepts only an Idle type, so without this the next interstitial load
        // would be refused. It precedes the event so that a listener can ask for a load at once.
        interstitialState = AdState::Idle;
        EmitAppOpenAdFailedToPlayEvent(unit, error);
        return;
    }
    EmitInterstitialFailedToPlayEvent(unit, error);
}

// The caller gets its answer on whichever thread the service reports the end of the flow. The
// callback holds the adapter weakly, so a flow left open does not keep it alive.
void ApplovinAdMediation::UpdateConsentManagementPlatformStatus(DoneCallback done) {
    std::weak_ptr<ApplovinAdMediation> weak = weak_from_this();
    sdk->ShowConsentFlowForExistingUser([weak, done = std::move(done)](std::optional<Sdk::ErrorInfo> error) {
        auto self = weak.lock();
        // An adapter that is gone is answered like a failed flow, so a caller waiting on done is
        // not left hanging.
        if (error || !self) {
            // The stored status stays as it was.
            if (done) done(false, ConsentManagementPlatformStatus::Undefined);
            return;
        }
        // Read again from the service because the flow has only now finished; the configuration
        // handed over at the start may be older.
        const ConsentManagementPlatformStatus status =
            StatusOf(self->sdk->GetSdkConfiguration().consentFlowUserGeography);
        // Stored before done runs, so the callback's argument and the adapter's own status agree.
        self->consentManagementPlatformStatus = status;
        if (done) done(true, status);
    });
}

}  // namespace Vellum::Ads
