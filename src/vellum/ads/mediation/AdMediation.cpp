/*
 * Supplies the base behaviour of an ad service adapter: a start that succeeds at once, and the
 * reporting operations that turn service callbacks into state and events. Each ad type has its own
 * atomic state, which a load request moves to Loading and the Emit operations move on from there.
 * State is written before the event is raised, so a listener that queries the adapter finds the
 * new value.
 */
#include "vellum/ads/mediation/AdMediation.h"

#include <utility>

namespace Vellum::Ads {

namespace {
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of whitespace alone has no first character to keep and gives an empty id.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

AdMediation::AdMediation(AdMediationType type, engine::RuntimePlatform platform, std::string bannerId,
                         std::string interstitialId, std::string rewardedVideoId)
    : Type(type),
      Platform(platform),
      BannerId(std::move(bannerId)),
      InterstitialId(std::move(interstitialId)),
      RewardedVideoId(std::move(rewardedVideoId)) {}

void AdMediation::InitSdk() {
    // The consent status is stored before the event, so a listener that reads it on start no
    // longer finds Undefined.
    consentManagementPlatformStatus = ConsentManagementPlatformStatus::NotRequired;
    EmitInitedSdkEvent(true);
}

void AdMediation::UpdateConsentManagementPlatformStatus(DoneCallback done) {
    // An empty callback is skipped, since calling an empty std::function throws. The stored status
    // is left as it was; only the caller hears the answer.
    if (done) done(true, ConsentManagementPlatformStatus::NotRequired);
}

std::string AdMediation::ToString() const {
    return "SDK [B:" + BannerId + ", I:" + InterstitialId + ", R:" + RewardedVideoId + "]";
}

void AdMediation::Trim() {
    BannerId = Trimmed(BannerId);
    InterstitialId = Trimmed(InterstitialId);
    RewardedVideoId = Trimmed(RewardedVideoId);
}

// These are four separate atomic writes, so another thread may briefly see some types reset and
// others not.
void AdMediation::SetAllStatesIdle() {
    bannerState = AdState::Idle;
    interstitialState = AdState::Idle;
    rewardedState = AdState::Idle;
    appOpenState = AdState::Idle;
}

void AdMediation::EmitInitedSdkEvent(bool success) {
    // A load asked before the start is forgotten, as the service forgets it.
    SetAllStatesIdle();
    OnInitedSdk.Invoke(success);
}

void AdMediation::EmitBannerLoadedEvent(const std::string& unit) {
    // Banners skip Loaded, which is why IsBannerLoaded tests for Shown.
    bannerState = AdState::Shown;
    OnBannerLoaded.Invoke(unit);
}

void AdMediation::EmitBannerFailedEvent(const std::string& unit, const std::string& error) {
    bannerState = AdState::Idle;
    // DestroyBanner is virtual, so a subclass can drop its banner here, before listeners hear of
    // the failure and perhaps ask for a new one.
    DestroyBanner();
    OnBannerFailed.Invoke(unit, error);
}

void AdMediation::EmitInterstitialLoadedEvent(const std::string& unit) {
    interstitialState = AdState::Loaded;
    OnInterstitialLoaded.Invoke(unit);
}

void AdMediation::EmitInterstitialShownEvent(const std::string& unit) {
    interstitialState = AdState::Shown;
    OnInterstitialShown.Invoke(unit);
}

void AdMediation::EmitInterstitialHiddenEvent(const std::string& unit) {
    // Idle has to come before the event: a listener that starts the next load from it sets
    // Loading, which a later write would overwrite.
    interstitialState = AdState::Idle;
    OnInterstitialHidden.Invoke(unit);
}

void AdMediation::EmitInterstitialFailedEvent(const std::string& unit, const std::string& error) {
    interstitialState = AdState::Idle;
    OnInterstitialFalied.Invoke(unit, error);
}

void AdMediation::EmitInterstitialFailedToPlayEvent(const std::string& unit, const std::string& error) {
    // A failed showing uses up the loaded ad as hiding does, so IsInterstitialLoaded turns false
    // and a new load is needed.
    interstitialState = AdState::Idle;
    OnInterstitialFailedToPlay.Invoke(unit, error);
}

void AdMediation::EmitRewardedAdLoadedEvent(const std::string& unit) {
    rewardedState = AdState::Loaded;
    OnRewardedAdLoaded.Invoke(unit);
}

void AdMediation::EmitRewardedAdShownEvent(const std::string& unit) {
    rewardedState = AdState::Shown;
    OnRewardedAdShown.Invoke(unit);
}

void AdMediation::EmitRewardedAdHiddenEvent(const std::string& unit) {
    // Hiding does not tell whether a reward was earned; that arrives through its own event, which
    // leaves the state alone.
    rewardedState = AdState::Idle;
    OnRewardedAdHidden.Invoke(unit);
}

void AdMediation::EmitRewardedAdFailedEvent(const std::string& unit, const std::string& error) {
    rewardedState = AdState::Idle;
    OnRewardedAdFailed.Invoke(unit, error);
}

void AdMediation::EmitRewardedAdFailedToPlayEvent(const std::string& unit, const std::string& error) {
    rewardedState = AdState::Idle;
    OnRewardedAdFailedToPlay.Invoke(unit, error);
}

void AdMediation::EmitAppOpenAdLoadedEvent(const std::string& unit) {
    appOpenState = AdState::Loaded;
    OnAppOpenAdLoaded.Invoke(unit);
}

void AdMediation::EmitAppOpenAdShownEvent(const std::string& unit) {
    appOpenState = AdState::Shown;
    OnAppOpenAdShown.Invoke(unit);
}

void AdMediation::EmitAppOpenAdHiddenEvent(const std::string& unit) {
    appOpenState = AdState::Idle;
    OnAppOpenAdHidden.Invoke(unit);
}

void AdMediation::EmitAppOpenAdFailedEvent(const std::string& unit, const std::string& error) {
    appOpenState = AdState::Idle;
    OnAppOpenAdFailed.Invoke(unit, error);
}

void AdMediation::EmitAppOpenAdFailedToPlayEvent(const std::string& unit, const std::string& error) {
    // The state ends as after a failed load; only the event tells listeners which of the two
    // happened.
    appOpenState = AdState::Idle;
    OnAppOpenAdFailedToPlay.Invoke(unit, error);
}

}  // namespace Vellum::Ads
