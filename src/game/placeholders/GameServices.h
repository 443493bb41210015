#pragma once
// STAND-INS for the other Parts the level flow calls before they exist, each with the operation's
// real signature and the simplest faithful behaviour:
//  - GameSkinSelector.ShowUnlockSkinDialog(onFinish): no locked palette to offer, so onFinish at once;
//  - RateManager.ShowRateDialog(forced): its pacing never allows it yet, so nothing;
//  - CrossPromotionAdPlayer Play()/Hide(): remembers whether it would be showing;
//  - UserDataManager.ResetData(): the stand-in user data keeps nothing on disk; counted only;
//  - Player.GameClear()/ClearPalette(): painting comes next; counted so the flow can be checked.
#include <functional>

#include "engine/core/Component.h"

namespace placeholder {

/// Offers a palette unlock every fifth level (stand-in: nothing to offer).
class GameSkinSelector {
public:
    static void ShowUnlockSkinDialog(std::function<void()> onFinish);
};

/// The rate dialog (stand-in: never shown).
class RateManager {
public:
    static void ShowRateDialog(bool forced);
    static int requests;
};

/// The cross-promotion video of the title screen (stand-in: only its visibility).
class CrossPromotionAdPlayer : public engine::Component {
public:
    void Play() { playing = true; }
    void Hide() { playing = false; }
    bool playing = false;
};

/// User-wide data reset (stand-in).
class UserData {
public:
    static void ResetData() { ++resets; }
    static int resets;
};

/// The painting controller's operations the level flow calls (stand-in).
class Player {
public:
    static void GameClear() { ++gameClears; }
    static void ClearPalette() { ++paletteClears; }
    static int gameClears;
    static int paletteClears;
};

}  // namespace placeholder
