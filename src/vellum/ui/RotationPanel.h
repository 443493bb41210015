#pragma once
#include "engine/core/Component.h"

namespace Vellum::UI {

/// Turns its object about the view axis at a steady speed, in whole steps (a busy spinner).
class RotationPanel : public engine::Cloneable<RotationPanel> {
public:
    /// Degrees per second.
    float speed = 360.0f;
    /// Step in degrees; 0 or less turns smoothly.
    float separated = 30.0f;

    /// The angle at a time (seconds): time x speed, cut down to a whole step toward zero.
    float AngleAt(float seconds) const;
    void Update() override;
};

}  // namespace Vellum::UI
