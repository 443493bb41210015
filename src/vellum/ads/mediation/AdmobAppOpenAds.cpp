/*
 * Holds one app-open ad at a time and turns the service's answers into state changes and events.
 * Load requests an ad, OnLoadAnswered stores it with its expiry, and Attach wires the callbacks
 * that report its showing, clicks, payment and end. A closed or failed ad goes through Destroy,
 * which returns the state to Idle so that the next Load is accepted. The mutex guards the ad,
 * state and expiry; events are raised after it is released.
 */
#include "vellum/ads/mediation/AdmobAppOpenAds.h"

#include <utility>

#include "vellum/ads/values/AdTypes.h"

namespace Vellum::Ads {

namespace {
constexpr const char* NullAdText = "AdMob AppOpenAd is null.";

std::string ErrorText(const std::optional<Sdk::ErrorInfo>& error) {
    // A missing error and one with an empty message both fall back to the fixed text, so listeners
    // get a non-empty reason.
    return error && !error->message.empty() ? error->message : NullAdText;
}

const char* PrecisionName(Sdk::AdValue::Precision precision) {
    switch (precision) {
        case Sdk::AdValue::Precision::Unknown: return "Unknown";
        case Sdk::AdValue::Precision::Estimated: return "Estimated";
        case Sdk::AdValue::Precision::PublisherProvided: return "PublisherProvided";
        case Sdk::AdValue::Precision::Precise: return "Precise";
    }
    return "Unknown";
}

void Release(const std::shared_ptr<Sdk::IAppOpenAd>& ad) {
    if (!ad) return;
    // Callbacks are emptied before Destroy so that ending the ad here is not reported back as a
    // close or failure.
    ad->SetCallbacks({});
    ad->Destroy();
}
}  // namespace

// A shared_ptr must own this object before Load is called: otherwise weak_from_this is empty and a
// delivered ad is released instead of kept.
AdmobAppOpenAds::AdmobAppOpenAds(std::shared_ptr<Sdk::IAppOpenSdk> service, UnitIdSource unit)
    : sdk(std::move(service)), unitId(std::move(unit)) {}

AdmobAppOpenAds::~AdmobAppOpenAds() { Release(appOpenAd); }

bool AdmobAppOpenAds::IsAvailable() const {
    std::lock_guard lock(mutex);
    // The moment of expiry itself already counts as expired.
    return appOpenAd && DateTime::Now() < expireTime;
}

AdmobAppOpenAds::AdState AdmobAppOpenAds::State() const {
    std::lock_guard lock(mutex);
    return state;
}

DateTime AdmobAppOpenAds::ExpireTime() const {
    std::lock_guard lock(mutex);
    return expireTime;
}

void AdmobAppOpenAds::Load() {
    // The id source is the owner's code, so it runs before the mutex is taken; a missing source
    // counts as an empty id.
    const std::string unit = unitId ? unitId() : std::string();
    std::shared_ptr<Sdk::IAppOpenAd> stale;
    {
        std::lock_guard lock(mutex);
        // An ad held past its expiry can no longer be shown, and nothing else would ever end it: it
        // is never shown, so no close or failure comes to return the state to Idle, and every load
        // would be ignored for the rest of the run. So a load request replaces it, and app-open ads
        // resume after a long idle spell with the next load the ad manager asks for.
        const bool expired = state == AdState::Loaded && appOpenAd && !(DateTime::Now() < expireTime);
        // With an ad loaded at 10:00, a call at 13:59 returns here and one at 14:00 goes on to
        // replace it.
        if (state != AdState::Idle && !expired) return;
        stale = std::exchange(appOpenAd, nullptr);
        // Loading is set under the same lock as the check, so two simultaneous calls cannot both
        // send a request.
        state = unit.empty() ? AdState::Idle : AdState::Loading;
    }
    Release(stale);
    if (unit.empty()) {
        OnFailedToLoad.Invoke(unit, "Ad Unit ID must not be empty.");
        return;
    }
    std::weak_ptr<AdmobAppOpenAds> self = weak_from_this();
    // The weak pointer keeps a pending request from prolonging this object's life; an ad that
    // arrives too late is released.
    sdk->Load(unit, [self, unit](std::shared_ptr<Sdk::IAppOpenAd> ad, std::optional<Sdk::ErrorInfo> error) {
        if (auto alive = self.lock()) alive->OnLoadAnswered(unit, std::move(ad), std::move(error));
        else Release(ad);
    });
}

void AdmobAppOpenAds::OnLoadAnswered(const std::string& unit, std::shared_ptr<Sdk::IAppOpenAd> ad,
                                     std::optional<Sdk::ErrorInfo> error) {
    // An ad delivered together with an error is treated as a failure. Destroy sets Idle before the
    // event, so a listener can call Load again straight away.
    if (!ad || error) {
        Release(ad);
        Destroy();
        OnFailedToLoad.Invoke(unit, ErrorText(error));
        return;
    }
    {
        std::lock_guard lock(mutex);
        appOpenAd = ad;
        state = AdState::Loaded;
        expireTime = DateTime::Now().AddHours(ExpiryHours);
    }
    Attach(unit, ad);
    OnLoaded.Invoke(unit);
}

void AdmobAppOpenAds::Attach(const std::string& unit, const std::shared_ptr<Sdk::IAppOpenAd>& ad) {
    std::weak_ptr<AdmobAppOpenAds> self = weak_from_this();
    Sdk::AppOpenAdCallbacks callbacks;
    callbacks.onOpened = [self, unit] {
        auto alive = self.lock();
        if (!alive) return;
        {
            std::lock_guard lock(alive->mutex);
            alive->state = AdState::Shown;
        }
        alive->OnShown.Invoke(unit);
    };
    callbacks.onClicked = [self, unit] {
        if (auto alive = self.lock()) alive->OnClicked.Invoke(unit);
    };
    callbacks.onPaid = [self, unit](const Sdk::AdValue& value, const Sdk::AdSourceInfo& source) {
        if (auto alive = self.lock()) alive->OnPaid(unit, value, source);
    };
    // Destroy detaches these callbacks, so the one running may be gone after it: what it needs
    // afterwards is copied out first.
    callbacks.onClosed = [self, unit] {
        auto alive = self.lock();
        if (!alive) return;
        const std::string closed = unit;
        alive->Destroy();
        alive->OnHidden.Invoke(closed);
    };
    callbacks.onFailedToShow = [self, unit](std::optional<Sdk::ErrorInfo> error) {
        auto alive = self.lock();
        if (!alive) return;
        const std::string failed = unit;
        alive->Destroy();
        alive->OnFailedToPlay.Invoke(failed, ErrorText(error));
    };
    ad->SetCallbacks(std::move(callbacks));
}

void AdmobAppOpenAds::OnPaid(const std::string& unit, const Sdk::AdValue& value, const Sdk::AdSourceInfo& source) {
    // The amount arrives in millionths of the currency unit: 2500 micros become 0.0025.
    AdRevenue revenue(static_cast<double>(value.valueMicros) / 1'000'000.0, value.currencyCode, source.name,
                      AdType::AppOpen, source.instanceName, unit, PrecisionName(value.precision));
    revenue.SetAdFormat("APPOPEN");
    OnRevenuePaid.Invoke(unit, revenue);
}

void AdmobAppOpenAds::Show() {
    std::shared_ptr<Sdk::IAppOpenAd> ad;
    {
        std::lock_guard lock(mutex);
        ad = appOpenAd;
    }
    // The state stays as it is here and becomes Shown when onOpened reports.
    if (ad) ad->Show();
    else OnFailedToLoad.Invoke(unitId ? unitId() : std::string(), "AdMob AppOpenAd is not loaded yet.");
}

void AdmobAppOpenAds::Destroy() {
    std::shared_ptr<Sdk::IAppOpenAd> ad;
    {
        std::lock_guard lock(mutex);
        // The exchange empties the field under the lock, so of two threads calling Destroy only
        // one receives the ad and releases it.
        ad = std::exchange(appOpenAd, nullptr);
        state = AdState::Idle;
    }
    Release(ad);
}

}  // namespace Vellum::Ads
