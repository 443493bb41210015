/*
 * Runs one unlock offer from its reveal to the way on to the next level. Show stores the sprite
 * and the callback, resets the controls and starts the reveal; after that each press either goes
 * through the selector to a video or ends in Finish. A paid view comes back to UpdateButtonLabel,
 * which swaps the controls once the skin is unlocked. Two flags guard the flow: shown_ gates the
 * polling in Update, and finished_ blocks further videos and a second onFinish until the next
 * Show.
 */
#include "game/skins/UnlockSkinDialog.h"

#include <utility>

#include "engine/ui/Button.h"
#include "game/skins/GameSkinSelector.h"
#include "game/text/LangLocalizer.h"
#include "game/util/CanvasGroupExtensions.h"
#include "game/util/LerpUtil.h"
#include "vellum/vibration/VibrationManager.h"

void UnlockSkinDialog::Awake() {
    if (canvasGroup) CanvasGroupExtensions::Hide(*canvasGroup);
    if (noThanksCanvasGroup) CanvasGroupExtensions::Hide(*noThanksCanvasGroup);
    if (label) label->SetText(LangLocalizer::Loc("unlock.palette"));
    if (unlockPaletteText) unlockPaletteText->SetText(LangLocalizer::Loc("skin.unlock"));
    if (nothanksText) nothanksText->SetText(LangLocalizer::Loc("unlock.nothanks"));
}

// Polls while the offer is up, because a video can become ready at any moment. A missing selector
// or an unset callback counts as not loaded. The after-unlock and no-thanks controls are left
// alone, so the player can always move on.
void UnlockSkinDialog::Update() {
    if (!shown_) return;
    const GameSkinSelector* selector = GameSkinSelector::FindInstance();
    const bool loaded = selector && selector->isRewardedVideoLoaded && selector->isRewardedVideoLoaded();
    for (auto& b : preUnlockButtons)
        if (b)
            if (auto* button = b->GetComponent<engine::Button>()) button->SetInteractable(loaded);
}

// Redirects the widget references of a cloned dialog through the clone map. A new engine::Ref
// field needs its own line here; the offered sprite and onFinish are not scene references and stay
// out.
void UnlockSkinDialog::RemapReferences(const engine::CloneMap& map) {
    canvasGroup = map.Remap(canvasGroup);
    noThanksCanvasGroup = map.Remap(noThanksCanvasGroup);
    paletteImage = map.Remap(paletteImage);
    label = map.Remap(label);
    for (auto& b : preUnlockButtons) b = map.Remap(b);
    for (auto& b : afterUnlockButtons) b = map.Remap(b);
    buttonLabel = map.Remap(buttonLabel);
    unlockPaletteText = map.Remap(unlockPaletteText);
    nothanksText = map.Remap(nothanksText);
}

std::string UnlockSkinDialog::OfferedSkin() const { return offered_ ? offered_->name() : ""; }

void UnlockSkinDialog::Show(std::shared_ptr<engine::Sprite> paletteSprite, std::function<void()> finish) {
    offered_ = std::move(paletteSprite);
    onFinish = std::move(finish);
    shown_ = true;
    // Reopens the gate that the previous offer closed; without it Unlock and Finish would ignore
    // every press.
    finished_ = false;
    if (paletteImage) paletteImage->SetSprite(offered_);
    // An earlier offer may have left the "unlock.earned" text in this label.
    if (label) label->SetText(LangLocalizer::Loc("unlock.palette"));
    for (auto& b : preUnlockButtons)
        if (b) b->SetActive(true);
    for (auto& b : afterUnlockButtons)
        if (b) b->SetActive(false);
    if (noThanksCanvasGroup) CanvasGroupExtensions::Hide(*noThanksCanvasGroup);
    // Has to follow both the storing of offered_, whose name it looks up, and the two loops above,
    // since for a skin that is already unlocked it swaps the controls again.
    UpdateButtonLabel();
    if (canvasGroup) CanvasGroupExtensions::AnimShow(*canvasGroup, *this);
    StartRoutine(Reveal());
    Vellum::Vibration::VibrationManager::Instance().Vibrate(
        Vellum::Vibration::VibrationManager::VibrationType::NotificationWarning);
}

// Takes the panel away without running onFinish; leaving for the next level is the work of Finish.
void UnlockSkinDialog::Hide() {
    shown_ = false;
    if (canvasGroup) CanvasGroupExtensions::AnimHide(*canvasGroup, *this);
}

// Plays the entrance: pause, grow, settle, wait, then the fade of "No Thanks". With the current
// constants the fade starts after about 0.2 + 0.25 + 0.25 + 1.25 = 1.95 seconds.
engine::Routine UnlockSkinDialog::Reveal() {
    engine::Ref<engine::UIImage> image = paletteImage;
    if (image) {
        // The normal size is the one the scene laid out, not whatever a cut-off reveal left behind.
        if (!scaleKnown_) {
            normalScale_ = image->transform().localScale();
            scaleKnown_ = true;
        }
        // Set before the pause, otherwise the palette would stand there at full size during
        // RevealDelay.
        image->transform().SetLocalScale(normalScale_ * 0.0f);
    }
    const engine::Vector3 normal = normalScale_;
    co_await engine::Seconds{RevealDelay};
    engine::Routine grow = LerpUtil::LerpSignInOut(RevealStep, [image, normal](float t) {
        if (image) image->transform().SetLocalScale(normal * (RevealScale * t));
    });
    co_await grow;
    // Starts at 1.5 times the normal size, where the grow ended, so there is no jump; halfway it
    // is at 1.25 and at t = 1 back at 1.
    engine::Routine settle = LerpUtil::LerpSignInOut(RevealStep, [image, normal](float t) {
        if (image) image->transform().SetLocalScale(normal * (RevealScale + (1.0f - RevealScale) * t));
    });
    co_await settle;
    co_await engine::Seconds{NoThanksDelay};
    if (noThanksCanvasGroup) {
        engine::RoutineHandle fade = CanvasGroupExtensions::AnimShow(*noThanksCanvasGroup, *this);
        (void)fade;
    }
}

// Celebrates the unlock by swelling from normal size to 1.5 times and back. Unlike Reveal it never
// starts from zero, and it relies on the normalScale_ that Reveal measured.
engine::Routine UnlockSkinDialog::Pulse() {
    engine::Ref<engine::UIImage> image = paletteImage;
    const engine::Vector3 normal = normalScale_;
    co_await engine::Seconds{RevealDelay};
    engine::Routine grow = LerpUtil::LerpSignInOut(RevealStep, [image, normal](float t) {
        if (image) image->transform().SetLocalScale(normal * (1.0f + (RevealScale - 1.0f) * t));
    });
    co_await grow;
    engine::Routine back = LerpUtil::LerpSignInOut(RevealStep, [image, normal](float t) {
        if (image) image->transform().SetLocalScale(normal * (RevealScale + (1.0f - RevealScale) * t));
    });
    co_await back;
}

void UnlockSkinDialog::UpdateButtonLabel() {
    const std::string skin = OfferedSkin();
    const int state = GameSkinSelector::GetState(skin);
    if (state == GameSkinSelector::StateUnlocked) {
        if (label) label->SetText(LangLocalizer::Loc("unlock.earned"));
        for (auto& b : preUnlockButtons)
            if (b) b->SetActive(false);
        for (auto& b : afterUnlockButtons)
            if (b) b->SetActive(true);
        return;
    }
    if (buttonLabel)
        buttonLabel->SetText(
            LangLocalizer::FormatText("×{0}", {std::to_string(GameSkinSelector::GetRemainViewCount(skin))}));
}

void UnlockSkinDialog::Unlock() {
    GameSkinSelector* selector = GameSkinSelector::FindInstance();
    if (!selector || finished_) return;
    engine::Ref<UnlockSkinDialog> self = this;
    // The callbacks hold a Ref because a video can outlast the dialog. With two views needed, the
    // first paid one only changes the label from ×2 to ×1, and the second unlocks the skin and
    // starts the pulse.
    selector->Unlock(
        OfferedSkin(),
        [self] {
            if (!self) return;
            self->UpdateButtonLabel();
            if (GameSkinSelector::IsUnlocked(self->OfferedSkin())) self->StartRoutine(self->Pulse());
        },
        [self] {
            if (self) self->Finish();
        });
}

void UnlockSkinDialog::NoThanks() { Finish(); }

void UnlockSkinDialog::Finish() {
    // Not hidden first: onFinish covers the screen and loads the next level.
    if (finished_) return;
    // Set before the call, so that a press or a nested call during onFinish finds the offer
    // closed.
    finished_ = true;
    // Called through a copy, since the callback may replace onFinish or destroy this dialog while
    // it is still running.
    if (auto finish = onFinish) finish();
}
