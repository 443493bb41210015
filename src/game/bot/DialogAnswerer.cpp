#include "game/bot/DialogAnswerer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/BannerAdView.h"
#include "vellum/ui/RateStar.h"

namespace {

// The main button of the topmost open dialog, or null.
engine::Button* OpenDialogButton(bool& dialogUp) {
    engine::Button* best = nullptr;
    int bestOrder = 0;
    dialogUp = false;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        engine::GameObject* g = button->gameObject();
        if (!g->activeInHierarchy()) continue;
        const auto* rect = g->GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (!canvas || canvas->sortingOrder() < DialogAnswerer::DialogSortingOrder) continue;
        // The banner sits above the game's canvases too, but it is no dialog: nobody waits for it.
        if (g->GetComponentInParent<platform::ads::BannerAdView>()) continue;
        dialogUp = true;  // a backdrop or any control of a dialog layer
        if (g->name() != "Button" || !button->IsInteractable()) continue;
        if (!best || canvas->sortingOrder() > bestOrder) {
            best = button;
            bestOrder = canvas->sortingOrder();
        }
    }
    return best;
}

// The rate dialog has no main button: a player who does not want to rate taps beside it.
bool RateDialogUp() {
    for (Vellum::UI::RateStar* star : engine::FindObjectsOfType<Vellum::UI::RateStar>())
        if (star->gameObject()->activeInHierarchy()) return true;
    return false;
}

}  // namespace

engine::Vector2 DialogAnswerer::BesideTheDialogs() {
    return {4.0f, static_cast<float>(engine::Screen::height()) - 4.0f};
}

bool DialogAnswerer::Step() {
    if (pressed_) {
        input_.Release(at_);
        pressed_ = false;
        settle_ = 0;
        return true;
    }
    bool dialogUp = false;
    engine::Button* button = OpenDialogButton(dialogUp);
    // Asked to rate, it answers "later" with the backdrop: a rating would open the review page
    // or a feedback mail on the machine running it.
    // Its stars and backdrop are controls of the dialog layer, so only then is it looked for.
    const bool rateDialog = !button && dialogUp && RateDialogUp();
    if (!button && !rateDialog) {
        settle_ = 0;
        return dialogUp;
    }
    // A player reads for a moment; it also lets a dialog that just opened lay itself out.
    if (++settle_ < 20) return true;
    if (rateDialog) {
        at_ = BesideTheDialogs();
    } else {
        at_ = button->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect().center();
    }
    input_.Press(at_);
    pressed_ = true;
    ++answered_;
    return true;
}
