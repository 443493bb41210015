/*
 * Wires a level's exits to the ad manager and the skin selector. Each lambda looks its target up
 * when called, not when the set is built, so creating a Game, whose `exits` member starts from
 * this set, reaches neither.
 */
#include "game/level/LevelExits.h"

#include <memory>
#include <utility>

#include "game/skins/GameSkinSelector.h"
#include "vellum/ads/AdManager.h"

LevelExits LevelExits::Shipped() {
    using Vellum::Ads::AdManager;
    LevelExits exits;
    exits.canShowInterstitial = [] { return AdManager::Instance().EnsureCanShowInterstitial() == AdManager::Error::None; };
    exits.showInterstitial = [](std::function<void()> onClosed) {
        // Both the closed and the failed callback need the same function, and it can be moved only
        // once, so they share it. It is called untested and must not be empty.
        auto closed = std::make_shared<std::function<void()>>(std::move(onClosed));
        AdManager::Instance().ShowInterstitial([closed] { (*closed)(); },
                                               [closed](AdManager::Error) { (*closed)(); });
    };
    exits.showRewardedVideo = [](std::function<void()> onPaid, std::function<void()> onNotPaid) {
        AdManager::Instance().ShowRewardBasedVideo([onPaid = std::move(onPaid)](const Vellum::Ads::AdReward&) { onPaid(); },
                                                   [onNotPaid = std::move(onNotPaid)](AdManager::Error) { onNotPaid(); });
    };
    exits.showUnlockSkinDialog = [](std::function<void()> onFinish) {
        // A scene without the skins has nothing to offer: on to the next level at once.
        if (GameSkinSelector* skins = GameSkinSelector::FindInstance())
            skins->ShowUnlockSkinDialog(std::move(onFinish));
        else if (onFinish)
            onFinish();
    };
    return exits;
}
