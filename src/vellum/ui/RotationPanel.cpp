/*
 * Turns an object about z by an angle computed from the current time, not summed per frame,
 * optionally in steps.
 */
#include "vellum/ui/RotationPanel.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Vellum::UI {

float RotationPanel::AngleAt(float seconds) const {
    float angle = seconds * speed;
    // At speed 100 and separated 30, half a second gives 50, which is cut to 30.
    if (separated > 0.0f) angle = std::trunc(angle / separated) * separated;
    return angle;
}

void RotationPanel::Update() {
    transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, AngleAt(engine::Time::time())));
}

}  // namespace Vellum::UI
