// The load queue: every load request waits here and at most one reaches the service per period,
// highest priority first, so start-up never asks for every ad type in the same moment.
#include <utility>

#include "vellum/ads/AdManager.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/BehaviourExtensions.h"

namespace Vellum::Ads {

void AdManager::Enqueue(int priority, std::function<void(AdManager&)> load) {
    std::weak_ptr<AdManager*> alive = self;
    adLoadQueue.Push(PriorityAction::Create(priority, [alive, load = std::move(load)] {
        if (auto manager = alive.lock()) load(**manager);
    }));
}

void AdManager::QueueLoad(AdType type) {
    using Keys = Analytics::DefaultEventKeys;
    switch (type) {
        case AdType::Banner:
            Enqueue(loadPriorityBanner, [](AdManager& m) {
                if (m.adMediation) m.adMediation->LoadBanner(m.bannerPosition);
            });
            break;
        case AdType::Interstitial:
            Enqueue(loadPriorityInterstitial, [](AdManager& m) {
                if (!m.adMediation) return;
                m.adMediation->LoadInterstitial();
                Analytics::AnalyticsManager::Instance().SendEvent(Keys::StartToLoadInterstitialAdKey());
            });
            break;
        case AdType::Rewarded:
            Enqueue(loadPriorityReward, [](AdManager& m) {
                if (!m.adMediation) return;
                m.adMediation->LoadRewardedAd();
                Analytics::AnalyticsManager::Instance().SendEvent(Keys::StartToLoadRewardAdKey());
            });
            break;
        case AdType::AppOpen:
            Enqueue(loadPriorityAppOpen, [](AdManager& m) {
                if (m.adMediation) m.adMediation->LoadAppOpenAd();
            });
            break;
    }
}

void AdManager::QueueLoadAfter(AdType type, const GameTimeSpan& delay) {
    ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance();
    if (!detector) return;
    std::weak_ptr<AdManager*> alive = self;
    BehaviourExtensions::DoAfterSecondsRealtime(detector, delay.ToTotalSeconds(), [alive, type] {
        if (auto manager = alive.lock()) (*manager)->QueueLoad(type);
    });
}

void AdManager::LoadAppOpenAd() { QueueLoad(AdType::AppOpen); }

void AdManager::LoadLoopTurn() {
    if (adLoadQueue.Any()) {
        // Taken out before it runs: a load may queue another entry.
        PriorityAction entry = adLoadQueue.Dequeue();
        entry.Invoke();
    }
    ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance();
    if (!detector) return;
    std::weak_ptr<AdManager*> alive = self;
    auto next = [alive] {
        if (auto manager = alive.lock()) (*manager)->LoadLoopTurn();
    };
    // A period of 0 would run the next turn inside this one, without end: one frame at least.
    const float period = intervalAdLoadCorutine.ToTotalSeconds();
    if (period > 0) BehaviourExtensions::DoAfterSecondsRealtime(detector, period, next);
    else BehaviourExtensions::DoOnNextFrame(detector, next);
}

}  // namespace Vellum::Ads
