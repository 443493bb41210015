#pragma once
#include <functional>

/// STAND-IN for the palette-skin selector until the skins are built: with no locked palette to
/// offer, the every-fifth-level offer finishes at once. Same operation as the real one.
class GameSkinSelector {
public:
    /// Offers a palette unlock, then calls onFinish (the stand-in: at once).
    static void ShowUnlockSkinDialog(std::function<void()> onFinish);
};
