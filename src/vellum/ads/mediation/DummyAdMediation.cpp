/*
 * Plays the part of a mediation service by raising the base class's events itself. A load emits
 * its loaded event before it returns; a full-screen show puts up the panel, emits the shown event
 * and queues one payment for the next frame. The ad then stays up until the matching Hide call,
 * which ends it after a wait. Queued steps hold the adapter weakly, so it must be owned by a
 * shared_ptr or they are silently dropped.
 */
#include "vellum/ads/mediation/DummyAdMediation.h"

#include <string>
#include <utility>

#include "vellum/ads/values/AdRevenue.h"
#include "vellum/ads/values/AdTypes.h"
#include "vellum/common/BehaviourExtensions.h"
#include "vellum/common/MainThreadActionContainer.h"

namespace Vellum::Ads {

namespace {
// Placement and precision stay empty. ShowInterstitial, for instance, reports 0.03 USD from the
// network "Dummy".
AdRevenue DummyRevenue(double revenue, AdType type, const std::string& unit) {
    AdRevenue paid(revenue, "USD", "Dummy", type, unit, "", "");
    // A service names the format of every paid impression; the revenue report refuses one without.
    paid.SetAdFormat(ToString(type));
    return paid;
}
}  // namespace

// A null panel is allowed: each use tests it first, and the events are raised all the same.
DummyAdMediation::DummyAdMediation(DummyAds* panel) : dummy(panel) {
    Type = AdMediationType::Dummy;
    if (dummy) dummy->Hide();
}

void DummyAdMediation::NextFrame(std::function<void(DummyAdMediation&)> step) { AfterFrames(1, std::move(step)); }

// The step receives the adapter as an argument and should not capture this: only the locked
// pointer shows that it is still alive when the frames have passed.
void DummyAdMediation::AfterFrames(int frames, std::function<void(DummyAdMediation&)> step) {
    std::weak_ptr<DummyAdMediation> self = weak_from_this();
    BehaviourExtensions::DoAfterFrames(MainThreadActionContainer::Instance(), frames, [self, step = std::move(step)] {
        if (auto alive = self.lock()) step(*alive);
    });
}

void DummyAdMediation::AfterRealtime(float seconds, std::function<void(DummyAdMediation&)> step) {
    std::weak_ptr<DummyAdMediation> self = weak_from_this();
    BehaviourExtensions::DoAfterSecondsRealtime(MainThreadActionContainer::Instance(), seconds,
                                                [self, step = std::move(step)] {
                                                    if (auto alive = self.lock()) step(*alive);
                                                });
}

// The position is ignored and the panel is not used. Each load pays 0.001 once, a frame after the
// loaded event.
void DummyAdMediation::LoadBanner(AdPosition) {
    EmitBannerLoadedEvent(BannerId);
    NextFrame([](DummyAdMediation& m) {
        m.EmitBannerRevenuePaidEvent(m.BannerId, DummyRevenue(0.001, AdType::Banner, m.BannerId));
    });
}

void DummyAdMediation::HideBanner() { bannerState = AdState::Idle; }

void DummyAdMediation::LoadInterstitial() { EmitInterstitialLoadedEvent(InterstitialId); }

void DummyAdMediation::ShowInterstitial() {
    if (dummy) dummy->Show(DummyAds::AdType::Interstitial);
    EmitInterstitialShownEvent(InterstitialId);
    // Waiting a frame keeps the payment behind the shown event.
    NextFrame([](DummyAdMediation& m) {
        m.EmitInterstitialRevenuePaidEvent(m.InterstitialId,
                                           DummyRevenue(0.03, AdType::Interstitial, m.InterstitialId));
    });
}

void DummyAdMediation::HideInterstitial(float delay) {
    AfterRealtime(delay, [](DummyAdMediation& m) {
        // Tested again here because the panel may have been destroyed during the delay.
        if (m.dummy) m.dummy->Hide(DummyAds::AdType::Interstitial);
        m.EmitInterstitialHiddenEvent(m.InterstitialId);
    });
}

void DummyAdMediation::LoadRewardedAd() { EmitRewardedAdLoadedEvent(RewardedVideoId); }

void DummyAdMediation::ShowRewardedAd() {
    if (dummy) dummy->Show(DummyAds::AdType::Rewarded);
    EmitRewardedAdShownEvent(RewardedVideoId);
    NextFrame([](DummyAdMediation& m) {
        m.EmitRewardedAdRevenuePaidEvent(m.RewardedVideoId, DummyRevenue(0.04, AdType::Rewarded, m.RewardedVideoId));
    });
}

// The reward is copied into the step, since the caller's may be gone five frames later. Even when
// this is called in the frame of the show, the payment, due after one frame, comes first.
void DummyAdMediation::HideRewardedAd(const AdReward& reward) {
    AfterFrames(5, [reward](DummyAdMediation& m) {
        if (m.dummy) m.dummy->Hide(DummyAds::AdType::Rewarded);
        // Given before the hidden event, so a listener that closes the request on hidden has
        // already seen the reward.
        m.EmitRewardedAdReceivedRewardEvent(m.RewardedVideoId, reward);
        m.EmitRewardedAdHiddenEvent(m.RewardedVideoId);
    });
}

void DummyAdMediation::LoadAppOpenAd() { EmitAppOpenAdLoadedEvent(std::string(AppOpenId)); }

void DummyAdMediation::ShowAppOpenAd() {
    if (dummy) dummy->Show(DummyAds::AdType::AppOpen);
    EmitAppOpenAdShownEvent(std::string(AppOpenId));
    NextFrame([](DummyAdMediation& m) {
        m.EmitAppOpenAdRevenuePaidEvent(std::string(AppOpenId),
                                        DummyRevenue(0.02, AdType::AppOpen, std::string(AppOpenId)));
    });
}

// Unlike HideRewardedAd, the caller sets the wait, in seconds.
void DummyAdMediation::HideAppOpenAd(float delay) {
    AfterRealtime(delay, [](DummyAdMediation& m) {
        if (m.dummy) m.dummy->Hide(DummyAds::AdType::AppOpen);
        m.EmitAppOpenAdHiddenEvent(std::string(AppOpenId));
    });
}

}  // namespace Vellum::Ads
