#pragma once
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}

namespace Vellum {

/// Fits a camera's view to screens of another shape than the one the scene was laid out for.
class CameraExtensions {
public:
    /// (realW / realH) / (idealW / idealH): below 1 when the real screen is narrower.
    static float GetScaleToAdjustWidth(float idealW, float idealH, float realW, float realH);
    /// The reciprocal of the width scale.
    static float GetScaleToAdjustHeight(float idealW, float idealH, float realW, float realH);

    /// Shows 1/scale as much: orthographic size / scale, or the vertical field of view narrowed
    /// to match (degrees). A negative scale changes nothing; so does 0, which has no view.
    static void Zoom(engine::Camera& camera, float scale);
    /// Zoom by the width scale; the real size is the screen's unless given.
    static void ZoomToAdjustWidth(engine::Camera& camera, float idealW, float idealH);
    static void ZoomToAdjustWidth(engine::Camera& camera, float idealW, float idealH, float realW, float realH);
    /// Zooms out (only) when the screen is narrower than the ideal shape; returns whether it did.
    static bool ZoomOutToAdjustWidth(engine::Camera& camera, float idealW, float idealH);
    static bool ZoomOutToAdjustWidth(engine::Camera& camera, float idealW, float idealH, float realW, float realH);
    static void ZoomToAdjustHeight(engine::Camera& camera, float idealW, float idealH);
    static void ZoomToAdjustHeight(engine::Camera& camera, float idealW, float idealH, float realW, float realH);
    static bool ZoomOutToAdjustHeight(engine::Camera& camera, float idealW, float idealH);
    static bool ZoomOutToAdjustHeight(engine::Camera& camera, float idealW, float idealH, float realW, float realH);

    /// The visible area in world units: orthographic (2 size aspect, 2 size); perspective twice
    /// the world point of the screen's top-right corner `distance` in front.
    static engine::Vector2 GetScreenWorldSize(const engine::Camera& camera, float distance);
};

}  // namespace Vellum
