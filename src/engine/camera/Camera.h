#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A view of the world from its object's transform: looks along local +z with local +y up
/// (the game turns it 90° about x to look down the y axis). Perspective with a vertical field of
/// view, or orthographic. Viewport points run 0..1 from the bottom-left; screen points are pixels
/// of the current engine's Screen, y up. The camera's own scale is ignored.
class Camera : public Cloneable<Camera> {
public:
    /// The enabled camera on an active object tagged "MainCamera", else the first such camera of
    /// any tag; nullptr when there is none. Constant time while the tagged camera stays: the
    /// answer is kept until a camera is enabled or disabled or the kept one loses its tag (only a
    /// scene with no tagged camera searches on every call).
    static Camera* main();
    /// Every enabled camera on an active object, in scene order.
    static std::vector<Camera*> allCameras();

    bool orthographic = false;
    /// Vertical, degrees (perspective).
    float fieldOfView = 60.0f;
    /// Half the vertical view height, world units (orthographic).
    float orthographicSize = 5.0f;
    /// World units along the view direction.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// What the renderer clears to, and its draw order among cameras (lower first).
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    /// Layers the renderer draws for this camera.
    int cullingMask = -1;

    /// Width ÷ height: the screen's unless SetAspect overrode it.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0.0f; }
    /// The current engine's screen size, pixels.
    int pixelWidth() const;
    int pixelHeight() const;

    /// Viewport (x, y in 0..1) and z = world units in front of the camera along its view axis.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// As the viewport versions, in pixels.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// From the near plane through the point (z ignored): diverging for perspective, parallel to
    /// the view axis for orthographic.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    /// World to view space (view space looks down -z, as the projection expects).
    Matrix4x4 worldToCameraMatrix() const;
    /// View to clip space for the current aspect.
    Matrix4x4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's width and height at one unit in front (perspective) or in world units
    // (orthographic).
    Vector2 HalfExtent() const;

    float aspectOverride_ = 0.0f;
};

}  // namespace engine
