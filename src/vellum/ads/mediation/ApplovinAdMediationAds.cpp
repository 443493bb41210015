// The release adapter's loads and shows: banners, interstitials and rewarded videos through the
// mediation service (a header-bidding request before each type's first load), and app-open ads by
// the adapter's AppOpenAdsStyle.
#include <utility>

#include "vellum/ads/mediation/ApplovinAdMediation.h"

namespace Vellum::Ads {

// Claims the type by moving its state from Idle to Loading, then runs loadStep either at once or
// when the bid is answered. It never sets the state back itself: the banner's loadStep moves it to
// Shown, and the other types depend on what follows the service's callbacks. After a bid, setExtra
// and loadStep run on the bidding service's thread, so they must not rely on the main one.
void ApplovinAdMediation::LoadWithFirstBid(std::atomic<AdState>& state, bool& isFirstLoad,
                                           std::string AmazonAdIds::*slot, Sdk::BidRequest request,
                                           ExtraSetter setExtra, std::function<void()> loadStep) {
    // A load in flight, an ad waiting or one on screen: the manager's repeated requests never overlap.
    AdState idle = AdState::Idle;
    // Test and change are one atomic step, since callbacks change the same state from other
    // threads. Of two LoadInterstitial calls in a row, the first turns Idle into Loading and the
    // second finds Loading and returns.
    if (!state.compare_exchange_strong(idle, AdState::Loading)) return;
    // Taken after the state check, so a refused request does not use up the first load. It is used
    // up even when the ids below turn out unusable; later loads of the type then go without a bid.
    const bool first = std::exchange(isFirstLoad, false);
    const AmazonAdIds ids = settings.amazonAdIds ? settings.amazonAdIds() : AmazonAdIds{};
    // The member pointer picks the type's own slot from the set, such as InterstitialId, so one
    // type may lack a slot while the others still bid.
    if (!first || !ids.IsValid() || (ids.*slot).empty()) {
        loadStep();
        return;
    }
    // Callers leave slotId empty, because the ids are read only after the load has been accepted.
    request.slotId = ids.*slot;
    request.mediatedByMax = true;
    // Whatever the bid's fate, the mediation load runs once: a failed bid only travels as its error.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    // Both handlers below hold a copy of this closure, and the shared_ptr makes the copies look at
    // one flag. A flag held by value would let each handler answer once.
    auto answer = [answered, setExtra = std::move(setExtra), loadStep = std::move(loadStep)](
                      const char* key, const std::string& value) {
        // The exchange returns the old value: the first answer reads false and goes on, a second
        // reads true and stops, even if they arrive on two threads. The extra is then set before
        // the load, so that the load can carry it.
        if (answered->exchange(true)) return;
        setExtra(key, value);
        loadStep();
    };
    bidding->LoadBid(
        request, [answer](const std::string& bid) { answer(AmazonEventResponse, bid); },
        [answer](const Sdk::ErrorInfo& error) { answer(AmazonEventError, error.message); });
}

// Unit, colour and position are fixed now, on the calling thread, because the load step may run
// much later on the bidding service's thread.
void ApplovinAdMediation::LoadBanner(AdPosition position) {
    const std::string unit = BannerId;
    const auto service = sdk;
    // Without a getter the banner gets opaque white.
    const engine::Color color = settings.bannerBackgroundColor ? settings.bannerBackgroundColor()
                                                               : engine::Color{1, 1, 1, 1};
    std::weak_ptr<ApplovinAdMediation> weak = weak_from_this();
    LoadWithFirstBid(
        bannerState, isFirstLoadForBanner, &AmazonAdIds::BannerId,
        {Sdk::BidRequest::Kind::Banner, "", AmazonBannerWidth, AmazonBannerHeight, true},
        [service, unit](const std::string& key, const std::string& value) {
            service->SetBannerLocalExtraParameter(unit, key, value);
        },
        [weak, service, unit, position, color] {
            // With the adapter gone no banner is created, as nobody would be left to take it down.
            // The lock also keeps the adapter alive through the calls below.
            auto self = weak.lock();
            if (!self) return;
            // Up before it is created: a failure the service reports from inside the creation
            // must find it up, to take it down again.
            self->bannerState = AdState::Shown;
            service->CreateBanner(unit, ToSdkPosition(position));
            service->SetBannerBackgroundColor(unit, color);
            service->StartBannerAutoRefresh(unit);
        });
}

// Marking the banner as up lets DestroyBanner act on it and makes LoadBanner ignore requests
// meanwhile.
void ApplovinAdMediation::ShowBanner() {
    sdk->StartBannerAutoRefresh(BannerId);
    sdk->ShowBanner(BannerId);
    bannerState = AdState::Shown;
}

// Refresh stops first, so a hidden banner does not go on fetching ads. Once the state is Idle,
// DestroyBanner leaves the banner alone and LoadBanner is accepted again.
void ApplovinAdMediation::HideBanner() {
    sdk->StopBannerAutoRefresh(BannerId);
    sdk->HideBanner(BannerId);
    bannerState = AdState::Idle;
}

// Can be called from the main thread and from the failed-load callback at once; the exchange lets
// one of them through, so the banner is destroyed once.
void ApplovinAdMediation::DestroyBanner() {
    AdState shown = AdState::Shown;
    if (!bannerState.compare_exchange_strong(shown, AdState::Idle)) return;
    sdk->DestroyBanner(BannerId);
}

bool ApplovinAdMediation::IsInterstitialLoaded() const { return sdk->IsInterstitialReady(InterstitialId); }

void ApplovinAdMediation::LoadInterstitial() {
    const std::string unit = InterstitialId;
    const auto service = sdk;
    LoadWithFirstBid(
        interstitialState, isFirstLoadForInterstitial, &AmazonAdIds::InterstitialId,
        {Sdk::BidRequest::Kind::Interstitial, "", 0, 0, true},
        [service, unit](const std::string& key, const std::string& value) {
            service->SetInterstitialLocalExtraParameter(unit, key, value);
        },
        [service, unit] { service->LoadInterstitial(unit); });
}

// Neither readiness nor state is checked here; callers ask IsInterstitialLoaded first. The outcome
// comes back through the callbacks set in RegisterCallbacks.
void ApplovinAdMediation::ShowInterstitial() { sdk->ShowInterstitial(InterstitialId); }

bool ApplovinAdMediation::IsRewardedAdLoaded() const { return sdk->IsRewardedAdReady(RewardedVideoId); }

// Has its own state and first-load flag, so it can be in flight beside an interstitial load and
// makes its own first bid.
void ApplovinAdMediation::LoadRewardedAd() {
    const std::string unit = RewardedVideoId;
    const auto service = sdk;
    LoadWithFirstBid(
        rewardedState, isFirstLoadForRewarded, &AmazonAdIds::RewardedId,
        {Sdk::BidRequest::Kind::Video, "", AmazonRewardedWidth, AmazonRewardedHeight, true},
        [service, unit](const std::string& key, const std::string& value) {
            service->SetRewardedAdLocalExtraParameter(unit, key, value);
        },
        [service, unit] { service->LoadRewardedAd(unit); });
}

void ApplovinAdMediation::ShowRewardedAd() { sdk->ShowRewardedAd(RewardedVideoId); }

// --- app-open ---------------------------------------------------------------------------------

void ApplovinAdMediation::InitAppOpenAd() {
    // Reset on every call, while the ad and its handlers below are made once; adding the handlers
    // again would raise each event twice.
    appOpenState = AdState::Idle;
    if (admobAppOpenAds) return;
    admobAppOpenAds = std::make_shared<AdmobAppOpenAds>(Sdk::AppOpenSdk::Current(), settings.appOpenUnitId);
    // The adapter owns the ad and the ad holds these handlers, so a strong pointer in them would
    // close a circle and neither would be freed.
    std::weak_ptr<ApplovinAdMediation> weak = weak_from_this();
    auto on = [weak](auto body) {
        return [weak, body](auto&&... args) {
            if (auto self = weak.lock()) body(*self, args...);
        };
    };
    using Unit = const std::string&;
    AdmobAppOpenAds& ads = *admobAppOpenAds;
    ads.OnLoaded.Add(on([](ApplovinAdMediation& m, Unit u) { m.EmitAppOpenAdLoadedEvent(u); }));
    ads.OnShown.Add(on([](ApplovinAdMediation& m, Unit u) { m.EmitAppOpenAdShownEvent(u); }));
    ads.OnClicked.Add(on([](ApplovinAdMediation& m, Unit u) { m.EmitAppOpenAdClickedEvent(u); }));
    ads.OnHidden.Add(on([](ApplovinAdMediation& m, Unit u) { m.EmitAppOpenAdHiddenEvent(u); }));
    ads.OnRevenuePaid.Add(
        on([](ApplovinAdMediation& m, Unit u, const AdRevenue& r) { m.EmitAppOpenAdRevenuePaidEvent(u, r); }));
    ads.OnFailedToLoad.Add(
        on([](ApplovinAdMediation& m, Unit u, const std::string& e) { m.EmitAppOpenAdFailedEvent(u, e); }));
    ads.OnFailedToPlay.Add(
        on([](ApplovinAdMediation& m, Unit u, const std::string& e) { m.EmitAppOpenAdFailedToPlayEvent(u, e); }));
}

// Creates the ad on demand, so a caller may skip InitAppOpenAd.
void ApplovinAdMediation::LoadAppOpenAd() {
    if (!admobAppOpenAds) InitAppOpenAd();
    switch (AppOpenAdsStyle.load()) {
        case AppOpenAdsType::AdmobAndInterstitial:
            admobAppOpenAds->Load();
            LoadInterstitial();
            return;
        case AppOpenAdsType::OnlyAdmob: admobAppOpenAds->Load(); return;
    }
}

// The null test comes first, so this may be asked before InitAppOpenAd and then answers false.
bool ApplovinAdMediation::CanShowAdmobAppOpenAd() const { return admobAppOpenAds && admobAppOpenAds->IsAvailable(); }

bool ApplovinAdMediation::CanShowIntersitialAsAppOpenAd() const { return IsInterstitialLoaded(); }

bool ApplovinAdMediation::IsAppOpenAdLoaded() const {
    switch (AppOpenAdsStyle.load()) {
        case AppOpenAdsType::AdmobAndInterstitial: return CanShowAdmobAppOpenAd() || CanShowIntersitialAsAppOpenAd();
        case AppOpenAdsType::OnlyAdmob: return CanShowAdmobAppOpenAd();
    }
    // Reached only by a style outside the two above.
    return false;
}

bool ApplovinAdMediation::ShouldShowPreAdsDialogForAppOpenAds() const {
    return AppOpenAdsStyle.load() == AppOpenAdsType::AdmobAndInterstitial && CanShowIntersitialAsAppOpenAd();
}

void ApplovinAdMediation::ShowAppOpenAd() {
    switch (AppOpenAdsStyle.load()) {
        case AppOpenAdsType::AdmobAndInterstitial:
            // The interstitial is tried only when the app-open ad is not usable. With neither
            // ready nothing is shown and no event is raised here, so ask IsAppOpenAdLoaded
            // beforehand.
            if (!ShowAdmobAppOpenAd()) ShowInterstitialAsAppOpenAd();
            return;
        case AppOpenAdsType::OnlyAdmob: ShowAdmobAppOpenAd(); return;
    }
}

bool ApplovinAdMediation::ShowAdmobAppOpenAd() {
    if (!CanShowAdmobAppOpenAd()) return false;
    // The mark belongs to interstitials alone; left set, it would make a later interstitial's end
    // count as an app-open one.
    isInterstitialShownAsAppOpen = false;
    admobAppOpenAds->Show();
    return true;
}

// Returns before touching the mark when no interstitial is ready, so a failed attempt leaves no
// trace for the next ordinary one.
bool ApplovinAdMediation::ShowInterstitialAsAppOpenAd() {
    if (!CanShowIntersitialAsAppOpenAd()) return false;
    // Set before the show: the hidden or failed callback comes on another thread and must already
    // find it.
    isInterstitialShownAsAppOpen = true;
    ShowInterstitial();
    return true;
}

}  // namespace Vellum::Ads
