/*
 * Turns the backlight by a fixed angle each update, so its speed follows the frame rate: -30
 * degrees a second at 60 frames.
 */
#include "game/util/Rotater.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void Rotater::Update() {
    if (!backlight) return;
    engine::Transform& t = backlight->transform();
    t.SetLocalRotation(t.localRotation() * engine::Quaternion::Euler({0.0f, 0.0f, DegreesPerFrame}));
}
