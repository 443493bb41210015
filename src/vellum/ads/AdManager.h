#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/ads/Condition.h"
#include "vellum/common/SettingsObject.h"

// STAND-IN for the ad manager, until the work that builds it replaces this file and its callers
// (RuntimeInitializer.cpp, the game's level flow and scene): same signatures, and it only logs at
// debug level. Until ads exist nothing can be shown: EnsureCanShowInterstitial reports
// NotInitedYet, no rewarded video is ever loaded, and every show calls its failure callback.
namespace Vellum::Ads {

/// Stand-in for the ad manager (see above).
class AdManager : public SettingsObject<AdManager> {
public:
    static constexpr std::string_view TypeName = "AdManager";
    /// The real manager starts the ad mediation; the stand-in reports a start that did not succeed.
    void InitAdMediation(std::function<void(bool)> onComplete);
    void InitAdUnits();

    enum class Error {
        None = 0,
        NotInitedYet = 1
    };
    Error EnsureCanShowInterstitial() const { return Error::NotInitedYet; }
    void ShowInterstitial(std::function<void()> onSuccess, std::function<void(Error)> onFailure);
    /// Whether a rewarded video is ready to show (stand-in: never).
    bool IsRewardBasedVideoLoaded() const { return false; }
    /// The success callback receives the reward value (ignored by the game).
    void ShowRewardBasedVideo(std::function<void(double)> onSuccess, std::function<void(Error)> onFailure);

    enum class AppOpenAdsStyle {
        OnlyAdmob = 0,
        AdmobAndInterstitial = 1
    };
    /// The pacing condition of a placement; the stand-in keeps it for inspection.
    void SetConditionToShow(const std::string& key, Conditions::Condition condition);
    /// The condition last set for key, or none.
    const Conditions::Condition* ConditionToShow(const std::string& key) const;
    void SetAppOpenAdsStyle(AppOpenAdsStyle style);
    AppOpenAdsStyle GetAppOpenAdsStyle() const { return appOpenAdsStyle; }
    bool ShowsAppOpenAds() const { return showsAppOpenAds; }
    void SetShowsAppOpenAds(bool value) { showsAppOpenAds = value; }

private:
    std::map<std::string, Conditions::Condition> conditions;
    AppOpenAdsStyle appOpenAdsStyle = AppOpenAdsStyle::OnlyAdmob;
    bool showsAppOpenAds = false;
};

/// The stand-in has no settings fields.
void from_json(const nlohmann::ordered_json& json, AdManager& manager);

}  // namespace Vellum::Ads
