/*
 * Defines the call counters, starting at zero, and runs onFinish before ShowUnlockSkinDialog
 * returns, so callers continue immediately.
 */
#include "game/placeholders/GameServices.h"

namespace placeholder {

int RateManager::requests = 0;
int UserData::resets = 0;
int Player::gameClears = 0;
int Player::paletteClears = 0;

void GameSkinSelector::ShowUnlockSkinDialog(std::function<void()> onFinish) {
    if (onFinish) onFinish();
}

void RateManager::ShowRateDialog(bool) { ++requests; }

}  // namespace placeholder
