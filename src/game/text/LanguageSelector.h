#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

/// The panel where the player picks the game's language; a choice reloads the scene so every
/// text is set again.
class LanguageSelector : public engine::Cloneable<LanguageSelector> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Reloads the scene without an interstitial (the level flow's NoInterstitialReloadScene).
    std::function<void()> reloadScene;

    /// Hidden at once when created (and on the first frame, as the scene wires the panel after
    /// adding this).
    void Awake() override;
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override { canvasGroup = map.Remap(canvasGroup); }

    void Show();
    /// Immediate, no fade.
    void Hide();
    bool IsShown() const { return shown_; }

    // The three language buttons.
    void SelectEnglish();
    void SelectJapanese();
    void SelectChinese();

private:
    void Select(int language);

    bool shown_ = false;
};
