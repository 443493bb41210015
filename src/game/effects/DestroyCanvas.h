#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

/// A tap-to-dismiss overlay (the pinch tutorial): fades its canvas group out, then goes.
/// Dismissed twice, it fades and goes once.
class DestroyCanvas : public engine::Cloneable<DestroyCanvas> {
public:
    /// Seconds after the tap the object is destroyed (just after the 0.2 s fade).
    static constexpr float DestroyDelay = 0.21f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Any press anywhere dismisses it too, and goes on to whatever lies under it: a card that
    /// only informs must not cost the player the press.
    bool dismissOnAnyPress = false;

    /// Every button on the overlay dismisses it (hooked here so each copy hooks its own).
    void Awake() override;
    void Update() override;
    void OnTap();
    void RemapReferences(const engine::CloneMap& map) override { canvasGroup = map.Remap(canvasGroup); }
    /// Dismissed already (fading or gone).
    bool dismissed() const { return dismissed_; }

private:
    bool dismissed_ = false;
};
