#pragma once
// STAND-IN for Vellum's AdManager (advertising, built later): the three operations the level flow
// calls, with the real signatures, and whether a rewarded video is loaded. Until ads exist nothing can be shown: EnsureCanShowInterstitial
// reports NotInitedYet and every show calls its failure callback with NotInitedYet.
#include <functional>

namespace placeholder {

/// The ad manager's show operations (stand-in: nothing is ever initialised).
class AdManager {
public:
    enum class Error { None = 0, NotInitedYet = 1 };

    static AdManager& Instance();
    Error EnsureCanShowInterstitial() const { return Error::NotInitedYet; }
    void ShowInterstitial(std::function<void()> onSuccess, std::function<void(Error)> onFailure);
    /// Whether a rewarded video is ready to show (stand-in: never).
    bool IsRewardBasedVideoLoaded() const { return false; }
    /// The success callback receives the reward value (ignored by the game).
    void ShowRewardBasedVideo(std::function<void(double)> onSuccess, std::function<void(Error)> onFailure);
};

}  // namespace placeholder
