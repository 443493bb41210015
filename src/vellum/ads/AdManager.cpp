#include "vellum/ads/AdManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Vellum::Ads {

void AdManager::InitAdMediation(std::function<void(bool)> onComplete) {
    engine::Log::Debug("AdManager (stand-in).InitAdMediation");
    if (onComplete) onComplete(false);
}

void AdManager::InitAdUnits() { engine::Log::Debug("AdManager (stand-in).InitAdUnits"); }

void AdManager::ShowInterstitial(std::function<void()>, std::function<void(Error)> onFailure) {
    engine::Log::Debug("AdManager (stand-in).ShowInterstitial");
    if (onFailure) onFailure(Error::NotInitedYet);
}

void AdManager::ShowRewardBasedVideo(std::function<void(double)>, std::function<void(Error)> onFailure) {
    engine::Log::Debug("AdManager (stand-in).ShowRewardBasedVideo");
    if (onFailure) onFailure(Error::NotInitedYet);
}

void AdManager::SetConditionToShow(const std::string& key, Conditions::Condition condition) {
    engine::Log::Debug("AdManager (stand-in).SetConditionToShow: " + key + " = " + condition.ToString());
    conditions[key] = std::move(condition);
}

const Conditions::Condition* AdManager::ConditionToShow(const std::string& key) const {
    auto it = conditions.find(key);
    return it == conditions.end() ? nullptr : &it->second;
}

void AdManager::SetAppOpenAdsStyle(AppOpenAdsStyle style) { appOpenAdsStyle = style; }

void from_json(const nlohmann::ordered_json&, AdManager&) {}

}  // namespace Vellum::Ads
