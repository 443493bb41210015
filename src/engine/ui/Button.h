#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// The tints a button puts on its graphic in each state (multiplied with the graphic's colour).
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

/// A clickable UI object: fires onClick when a pointer presses it and is released over it (not
/// when released elsewhere or after dragging a scroll view), and tints its graphic while pressed
/// or when it cannot be used.
class Button : public Cloneable<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    UIEvent<> onClick;

    /// The button's own switch; canvas groups above it can also turn it off.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    /// Own switch and every canvas group above allow interaction.
    bool IsInteractable() const;
    /// The graphic tinted; by default the first graphic on the button's object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { target_ = g; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    /// Held down by a pointer that is still over it.
    bool isPressed() const { return down_ && inside_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override { target_ = map.Remap(target_); }

private:
    void ApplyTint();

    Ref<Graphic> target_;
    ColorBlock colors_;
    bool interactable_ = true;
    bool down_ = false;
    bool inside_ = false;
};

}  // namespace engine
