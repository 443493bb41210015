#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/image/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIText.h"
#include "vellum/common/AutoCreateSingletonBehaviour.h"

class GameSkinIcon;
class Palette;
class ScrollRectSnap;
class UnlockSkinDialog;

/// The palette skins: which one is on the board and lays out the inks, the paged selector panel
/// where the player picks an unlocked skin or watches a rewarded video toward a locked one, and
/// the offer of a locked skin on the way to every fifth level. A skin's state is a preference int
/// under its sprite name: 0 locked, 2 locked with one video watched, 1 unlocked.
class GameSkinSelector : public Vellum::AutoCreateSingletonBehaviour<GameSkinSelector> {
public:
    static constexpr const char* CurrentSkinNameKey = "CurrentSkinName";
    static constexpr int StateLocked = 0;
    static constexpr int StateUnlocked = 1;
    static constexpr int StateOneViewWatched = 2;

    // The skins, in page order; a skin's sprite name is its identity, entry 0 is free.
    std::vector<std::shared_ptr<engine::Sprite>> skins;
    /// Per skin, the word of its text key "palette.{0}" (lower-cased).
    std::vector<std::string> skinNames;
    /// Per skin, where its inks sit.
    std::vector<engine::Ref<Palette>> palettes;

    // Scene references.
    engine::Ref<engine::SpriteRenderer> palette;  ///< the board of the level
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> contents;
    engine::Ref<GameSkinIcon> skinIconTemplate;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<ScrollRectSnap> snap;
    engine::Ref<engine::GameObject> selectedButton, selectButton, unlockButton;
    engine::Ref<engine::UIText> buttonLabel, titleLabel, unlockLabel;
    engine::Ref<UnlockSkinDialog> unlockSkinDialog;
    /// Reference pixels between neighbouring pages.
    float pageWidth = 800.0f;

    // What this needs from advertising, wired by the scene (the ad manager's rewarded flow).
    /// A rewarded video is loaded now.
    std::function<bool()> isRewardedVideoLoaded;
    /// Shows one; exactly one of `onPaid` and `onNotPaid` runs (a video closed early does not pay).
    std::function<void(std::function<void()> onPaid, std::function<void()> onNotPaid)> showRewardedVideo;

    bool initialized = false;
    int selectedPage = 0;
    int currentPage = 0;

    /// The first skin unlocked, the stored skin on the board, the panel hidden.
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    /// The ink layout of the skin in use.
    const Palette* CurrentPaletteSetting() const;
    /// The palette control: builds the pages on first use, fades the panel in a frame later.
    void Show();
    void Hide();
    /// The panel is up or on its way up (what the back key closes).
    bool IsShown() const { return showRequested_; }
    /// The pager reached `page`: the label and the one control that fits it.
    void OnPageChanged(int page);
    /// The page arrows: turns to `page` (clamped) as a swipe would.
    void ToPage(int page);
    /// Puts the shown page's skin in use, if it is unlocked.
    void Select();
    /// The unlock control: one rewarded video toward the shown page's skin.
    void Unlock();
    /// Shows a rewarded video; when it pays out, counts a view for `skinName` (which is put in use
    /// once unlocked), then onSuccess. When it does not pay, onFailed.
    void Unlock(const std::string& skinName, std::function<void()> onSuccess, std::function<void()> onFailed);
    /// On the way to every fifth level: offers a random locked skin when a rewarded video is
    /// loaded, and calls onFinish once the offer closes; with nothing to offer, at once.
    void ShowUnlockSkinDialog(std::function<void()> onFinish);

    /// Counts one view: true when the skin is (now) unlocked. The unlock sends "UnlockSkin".
    static bool TryUnlock(const std::string& skinName);
    static bool IsUnlocked(const std::string& skinName);
    /// Views still needed: 2, 1 or 0.
    static int GetRemainViewCount(const std::string& skinName);
    /// The stored state; anything but the three known values reads as locked.
    static int GetState(const std::string& skinName);

    /// The sprite name of a page's skin ("" outside the list).
    std::string SkinAt(int page) const;
    /// The page of a skin, −1 when it is not in the list.
    int PageOf(const std::string& skinName) const;

private:
    void BuildPages();
    /// Puts a page's skin on the board, lays the inks out on it and stores it as the one in use.
    void UseSkin(int page);
    bool ValidPage(int page) const { return page >= 0 && page < static_cast<int>(skins.size()); }

    std::vector<engine::Ref<GameSkinIcon>> icons_;
    bool showRequested_ = false;
};
