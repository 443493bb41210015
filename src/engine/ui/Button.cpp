/*
 * Tracks whether a pointer is down and inside, and derives the graphic's tint from that and from
 * interactability. Pointer events update the flags and refresh the tint at once.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::StateAt(gameObject()).interactable; }

Graphic* Button::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return GetComponent<Graphic>();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    down_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    // Not gated by interactability, so a button switched off while held still lets go of its
    // pressed state.
    down_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    // Checked again here, since the button may have been switched off after the press.
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
    inside_ = false;
    ApplyTint();
}

// Interactability can change from above (a canvas group) without an event, so the tint follows
// it every frame.
void Button::LateUpdate() { ApplyTint(); }

void Button::OnDisable() {
    down_ = inside_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled wins over pressed.
    g->SetTint(!IsInteractable() ? colors_.disabledColor : isPressed() ? colors_.pressedColor : colors_.normalColor);
}

}  // namespace engine
