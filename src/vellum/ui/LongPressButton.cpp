/*
 * Adds up frame time while pressed and raises the event at the limit, unless the pointer is
 * released first.
 */
#include "vellum/ui/LongPressButton.h"

#include "engine/core/Time.h"

namespace Vellum::UI {

void LongPressButton::OnPointerDown(engine::PointerEventData&) {
    pressed = true;
    heldSeconds = 0.0f;
}

void LongPressButton::OnPointerUp(engine::PointerEventData&) { pressed = false; }

void LongPressButton::Update() {
    if (!pressed) return;
    heldSeconds += engine::Time::deltaTime();
    if (heldSeconds < LongPressSeconds) return;
    // Cleared before the event so that holding on does not raise it again.
    pressed = false;
    onLongPress.Invoke();
}

}  // namespace Vellum::UI
