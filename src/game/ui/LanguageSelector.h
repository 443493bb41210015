#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"

/// The panel where the player picks the game's language; a choice reloads the scene so every
/// text is set again.
class LanguageSelector : public engine::Cloneable<LanguageSelector> {
public:
    /// Reloads the scene without an interstitial (the level flow's NoInterstitialReloadScene).
    std::function<void()> reloadScene;

    /// Hidden at once when created.
    void Awake() override;

    void Show();
    /// Immediate, no fade.
    void Hide();

    // The three language buttons.
    void SelectEnglish();
    void SelectJapanese();
    void SelectChinese();

private:
    void Select(int language);
};
