#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace Vellum::UI {

/// Raises onLongPress once when a pointer stays down on it for a second.
class LongPressButton : public engine::Cloneable<LongPressButton>,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    static constexpr float LongPressSeconds = 1.0f;

    engine::UIEvent<> onLongPress;

    bool isPressed() const { return pressed; }
    /// Seconds (scaled frame time) held since the press.
    float pressedTime() const { return heldSeconds; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Update() override;

private:
    bool pressed = false;
    float heldSeconds = 0.0f;
};

}  // namespace Vellum::UI
