#pragma once
#include <optional>

#include "engine/core/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

/// Two-finger zoom and pan of the camera: spreading the fingers zooms in, moving them together
/// pans the view the other way, never further than PanLimit from where the camera started.
class PinchCamera {
public:
    /// World units the camera may pan away from its starting place, along x and along z.
    static constexpr float PanLimit = 2.5f;
    /// Screen pixels of finger travel per world unit of pan.
    static constexpr float PixelsPerUnit = 100.0f;
    /// Screen pixels the fingers' gap changes for each degree of field of view.
    static constexpr float PixelsPerDegree = 20.0f;

    /// What one frame of a pinch asks of the camera.
    struct Move {
        float zoom = 0.0f;            ///< degrees of field of view to add (spreading gives a negative one)
        engine::Vector2 centerShift;  ///< screen pixels the fingers' midpoint moved
    };

    /// Where the camera started (world units): the middle of the reach of the pan.
    void SetHome(engine::Vector3 cameraPosition) { home_ = cameraPosition; }
    /// One frame with two fingers down. The frame the second finger lands only takes the starting
    /// gap; a frame in which neither finger moved asks nothing.
    std::optional<Move> Step(const engine::Touch& a, const engine::Touch& b);
    /// The camera position after a pan by `centerShift` from `cameraPosition` (world units).
    engine::Vector3 Panned(engine::Vector3 cameraPosition, engine::Vector2 centerShift) const;
    /// `cameraPosition` (world units) brought within PanLimit of the start along x and z.
    engine::Vector3 WithinReach(engine::Vector3 cameraPosition) const;

private:
    engine::Vector3 home_;            // world units, the camera's starting place
    float previousGap_ = 0.0f;        // screen pixels between the fingers last frame
    engine::Vector2 previousCenter_;  // screen pixels, the fingers' midpoint last frame
};
