#include "game/skins/GameSkinSelector.h"

void GameSkinSelector::ShowUnlockSkinDialog(std::function<void()> onFinish) {
    if (onFinish) onFinish();
}
