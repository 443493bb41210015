/*
 * Turns down each show request by running the failure callback, if set, before returning; the
 * success callback is ignored and never runs.
 */
#include "game/placeholders/AdManager.h"

namespace placeholder {

AdManager& AdManager::Instance() {
    static AdManager instance;
    return instance;
}

void AdManager::ShowInterstitial(std::function<void()>, std::function<void(Error)> onFailure) {
    if (onFailure) onFailure(Error::NotInitedYet);
}

void AdManager::ShowRewardBasedVideo(std::function<void(double)>, std::function<void(Error)> onFailure) {
    if (onFailure) onFailure(Error::NotInitedYet);
}

}  // namespace placeholder
