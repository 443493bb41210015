/*
 * Projects a world point through the main camera and compares it with the viewport, which runs
 * from 0 to 1 on both axes, using a different margin for each question.
 */
#include "game/util/ScreenUtil.h"

#include <optional>

#include "engine/camera/Camera.h"

namespace {

std::optional<engine::Vector3> Viewport(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    engine::Vector3 v = camera->WorldToViewportPoint(world);
    // Points behind the camera are negated about 0, not about the centre: (0.5, 0.5) becomes
    // (-0.5, -0.5), which IsInScreen rejects.
    if (v.z < 0.0f) {
        v.x = -v.x;
        v.y = -v.y;
    }
    return v;
}

}  // namespace

bool ScreenUtil::IsInScreen(engine::Vector3 pos) {
    auto v = Viewport(pos);
    return v && v->x >= -0.1f && v->x <= 1.1f && v->y >= -0.1f && v->y <= 1.1f;
}

bool ScreenUtil::IsTooFarFromScreen(engine::Vector3 targetPos) {
    auto v = Viewport(targetPos);
    // Not the opposite of IsInScreen: x = 1.2 is neither on screen nor too far. Without a camera
    // every point counts as too far.
    return !v || v->x <= -0.25f || v->x >= 1.25f || v->y >= 1.15f || v->y <= -0.25f;
}

bool ScreenUtil::NeedEffect(engine::Vector3 targetPos) {
    auto v = Viewport(targetPos);
    return v && v->x >= -0.5f && v->x <= 1.5f && v->y >= -0.5f && v->y <= 1.45f;
}
