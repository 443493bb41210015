#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

/// A tap-to-dismiss overlay (the pinch tutorial): fades its canvas group out, then goes.
class DestroyCanvas : public engine::Cloneable<DestroyCanvas> {
public:
    /// Seconds after the tap the object is destroyed (just after the 0.2 s fade).
    static constexpr float DestroyDelay = 0.21f;

    engine::Ref<engine::CanvasGroup> canvasGroup;

    /// Every button on the overlay dismisses it (hooked here so each copy hooks its own).
    void Awake() override;
    void OnTap();
    void RemapReferences(const engine::CloneMap& map) override { canvasGroup = map.Remap(canvasGroup); }
};
