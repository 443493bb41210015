/*
 * Compares two fingers with their previous frame to get a zoom and a pan, and keeps panned
 * positions in a square around home_. Step needs b in Began first, since that sets the baseline.
 */
#include "game/painting/PinchCamera.h"

#include <algorithm>

std::optional<PinchCamera::Move> PinchCamera::Step(const engine::Touch& a, const engine::Touch& b) {
    const float gap = engine::Vector2::Distance(a.position, b.position);
    const engine::Vector2 center = (a.position + b.position) * 0.5f;
    if (b.phase == engine::TouchPhase::Began) {
        previousGap_ = gap;
        previousCenter_ = center;
        return std::nullopt;
    }
    if (a.phase != engine::TouchPhase::Moved && b.phase != engine::TouchPhase::Moved) return std::nullopt;
    // A gap growing from 200 to 240 pixels gives 40 / -20 = -2 degrees.
    const Move move{(gap - previousGap_) / -PixelsPerDegree, center - previousCenter_};
    previousGap_ = gap;
    previousCenter_ = center;
    return move;
}

engine::Vector3 PinchCamera::Panned(engine::Vector3 cameraPosition, engine::Vector2 centerShift) const {
    // Screen y maps to world z; a shift of 100 pixels along x moves the camera by -1 unit.
    return WithinReach(cameraPosition - engine::Vector3{centerShift.x, 0.0f, centerShift.y} / PixelsPerUnit);
}

engine::Vector3 PinchCamera::WithinReach(engine::Vector3 cameraPosition) const {
    engine::Vector3 p = cameraPosition;
    p.x = std::clamp(p.x, home_.x - PanLimit, home_.x + PanLimit);
    p.z = std::clamp(p.z, home_.z - PanLimit, home_.z + PanLimit);
    return p;
}
