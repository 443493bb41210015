#pragma once
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

/// The mouse's view controls: every wheel notch zooms by a fixed share of the zoom range around
/// the pointer, and a right or middle button drag pans the view (through the pinch's pan path).
class MouseCamera {
public:
    /// Share of the zoom range (MaxFOV − MinFOV) that one wheel notch covers.
    static constexpr float NotchShare = 0.1f;

    /// Degrees of field of view to add for `notches` wheel steps (away from the user zooms in,
    /// so it gives a negative number) in a zoom range `rangeDegrees` wide.
    static float ZoomFor(float notches, float rangeDegrees) { return -notches * NotchShare * rangeDegrees; }
    /// The point of the playfield plane (y = 0, world units) under a screen point (pixels); none
    /// when the ray runs parallel to it or away from it.
    static std::optional<engine::Vector3> OnPlayfield(const engine::Camera& camera, engine::Vector2 screenPoint);

    /// One frame of the pan button: while `held`, the pixels the pointer moved since the frame
    /// before (none on the frame the drag begins, and none once the button is up).
    std::optional<engine::Vector2> Drag(bool held, engine::Vector2 pointer);
    /// A pan drag is under way.
    bool dragging() const { return dragging_; }

private:
    bool dragging_ = false;
    engine::Vector2 last_;  // screen pixels, the pointer on the drag's previous frame
};
