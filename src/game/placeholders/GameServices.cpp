#include "game/placeholders/GameServices.h"

#include "engine/core/Routine.h"

namespace placeholder {

int RateManager::requests = 0;
int UserData::resets = 0;
int Player::gameClears = 0;
int Player::paletteClears = 0;

void GameSkinSelector::ShowUnlockSkinDialog(std::function<void()> onFinish) {
    if (onFinish) onFinish();
}

void RateManager::ShowRateDialog(bool) { ++requests; }

namespace {
engine::Routine RunAfterFlag(std::function<bool()> flag, std::function<void()> action) {
    if (!flag()) co_await engine::Until{flag};
    if (action) action();
}
}  // namespace

void DoAfterFlagActivated(engine::Component& host, std::function<bool()> flag, std::function<void()> action) {
    host.StartRoutine(RunAfterFlag(std::move(flag), std::move(action)));
}

}  // namespace placeholder
