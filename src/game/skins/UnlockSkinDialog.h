#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/image/Sprite.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

/// The offer of a locked palette on the way to every fifth level: the palette grows in, two
/// rewarded videos unlock it, and "No Thanks" shows up only after a while. Lives for one
/// transition between levels; onFinish leads on to the next level.
class UnlockSkinDialog : public engine::Cloneable<UnlockSkinDialog> {
public:
    // Seconds of the reveal: a pause, the grow past its size and back, the wait for "No Thanks".
    static constexpr float RevealDelay = 0.2f;
    static constexpr float RevealStep = 0.25f;
    static constexpr float RevealScale = 1.5f;
    static constexpr float NoThanksDelay = 1.25f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::CanvasGroup> noThanksCanvasGroup;  ///< the "No Thanks" control, revealed late
    engine::Ref<engine::UIImage> paletteImage;             ///< the offered skin
    engine::Ref<engine::UIText> label;
    /// Shown while the skin is locked (the watch control) and once it is unlocked (on to the next level).
    std::vector<engine::Ref<engine::GameObject>> preUnlockButtons;
    std::vector<engine::Ref<engine::GameObject>> afterUnlockButtons;
    engine::Ref<engine::UIText> buttonLabel;
    engine::Ref<engine::UIText> unlockPaletteText;
    engine::Ref<engine::UIText> nothanksText;
    std::function<void()> onFinish;

    /// Hidden at once when created.
    void Awake() override;
    /// The watch control takes presses only while a video is loaded: a press on an empty one
    /// would close the offer, since a video that cannot play pays nothing.
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    /// Offers the skin of `paletteSprite`; onFinish runs when the player is done with it.
    void Show(std::shared_ptr<engine::Sprite> paletteSprite, std::function<void()> onFinish);
    void Hide();
    /// The watch control: one rewarded video toward the offered skin; a video that does not pay
    /// closes the offer.
    void Unlock();
    /// The no-thanks control (and the after-unlock controls): on to the next level.
    void NoThanks();
    /// "×2" / "×1" on the watch control, or the unlocked state with its own controls.
    void UpdateButtonLabel();

    /// The dialog is up (what the auto-player and the back key look for).
    bool IsShown() const { return shown_; }
    /// Whether the late "No Thanks" has faded all the way in: only then is it there to press.
    bool NoThanksShown() const { return noThanksCanvasGroup && noThanksCanvasGroup->alpha() > 0.99f; }
    /// The sprite name of the skin on offer ("" before Show).
    std::string OfferedSkin() const;

private:
    engine::Routine Reveal();
    engine::Routine Pulse();
    /// onFinish once per offer: a second press on the way out would reload twice.
    void Finish();

    std::shared_ptr<engine::Sprite> offered_;
    engine::Vector3 normalScale_{1, 1, 1};
    bool scaleKnown_ = false;
    bool shown_ = false;
    bool finished_ = false;
};
