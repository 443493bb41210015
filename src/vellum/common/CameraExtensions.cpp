/*
 * Compares the ideal and real aspect ratios, turns the result into a zoom scale and applies it to
 * the camera in place. The overloads without a real size read the current screen and forward to
 * the ones that take it, which all end in Zoom. Since Zoom changes the camera's present value,
 * calling a fit twice applies the scale twice.
 */
#include "vellum/common/CameraExtensions.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"

namespace Vellum {
namespace {

constexpr float DegToRad = 3.14159265358979f / 180.0f;

float ScreenW() { return static_cast<float>(engine::Screen::width()); }
float ScreenH() { return static_cast<float>(engine::Screen::height()); }

}  // namespace

// A 16:9 layout on a 4:3 screen gives 1.333 / 1.778 = 0.75.
float CameraExtensions::GetScaleToAdjustWidth(float idealW, float idealH, float realW, float realH) {
    return (realW / realH) / (idealW / idealH);
}

float CameraExtensions::GetScaleToAdjustHeight(float idealW, float idealH, float realW, float realH) {
    return (idealW / idealH) / (realW / realH);
}

void CameraExtensions::Zoom(engine::Camera& camera, float scale) {
    // Scale 0 (or a NaN from a zero-sized screen) would leave an infinite or 180-degree view.
    if (!(scale > 0.0f)) return;
    // With scale 0.75 an orthographic size of 5 becomes 6.67; at aspect 4:3 that shows the same
    // width as size 5 did at 16:9.
    if (camera.orthographic) {
        camera.orthographicSize /= scale;
    } else {
        // The visible extent grows with the tangent of the half angle, not with the angle, so the
        // tangent is what gets divided: 60 degrees at scale 0.5 becomes about 98, not 120.
        camera.fieldOfView = 2.0f * std::atan(std::tan(camera.fieldOfView * 0.5f * DegToRad) / scale) / DegToRad;
    }
}

void CameraExtensions::ZoomToAdjustWidth(engine::Camera& camera, float idealW, float idealH) {
    ZoomToAdjustWidth(camera, idealW, idealH, ScreenW(), ScreenH());
}

void CameraExtensions::ZoomToAdjustWidth(engine::Camera& camera, float idealW, float idealH, float realW, float realH) {
    Zoom(camera, GetScaleToAdjustWidth(idealW, idealH, realW, realH));
}

bool CameraExtensions::ZoomOutToAdjustWidth(engine::Camera& camera, float idealW, float idealH) {
    return ZoomOutToAdjustWidth(camera, idealW, idealH, ScreenW(), ScreenH());
}

bool CameraExtensions::ZoomOutToAdjustWidth(engine::Camera& camera, float idealW, float idealH, float realW,
                                            float realH) {
    const float scale = GetScaleToAdjustWidth(idealW, idealH, realW, realH);
    // The negated test also turns away a NaN scale, so false is returned and the camera stays as
    // it was.
    if (!(scale < 1.0f)) return false;
    Zoom(camera, scale);
    return true;
}

void CameraExtensions::ZoomToAdjustHeight(engine::Camera& camera, float idealW, float idealH) {
    ZoomToAdjustHeight(camera, idealW, idealH, ScreenW(), ScreenH());
}

void CameraExtensions::ZoomToAdjustHeight(engine::Camera& camera, float idealW, float idealH, float realW,
                                          float realH) {
    Zoom(camera, GetScaleToAdjustHeight(idealW, idealH, realW, realH));
}

bool CameraExtensions::ZoomOutToAdjustHeight(engine::Camera& camera, float idealW, float idealH) {
    return ZoomOutToAdjustHeight(camera, idealW, idealH, ScreenW(), ScreenH());
}

bool CameraExtensions::ZoomOutToAdjustHeight(engine::Camera& camera, float idealW, float idealH, float realW,
                                             float realH) {
    const float scale = GetScaleToAdjustHeight(idealW, idealH, realW, realH);
    // This scale is the reciprocal of the width one, so it is below 1 when the real screen is
    // wider than the ideal shape.
    if (!(scale < 1.0f)) return false;
    Zoom(camera, scale);
    return true;
}

engine::Vector2 CameraExtensions::GetScreenWorldSize(const engine::Camera& camera, float distance) {
    const float aspect = camera.aspect();
    // An orthographic view has the same size at any depth, so distance is ignored here.
    if (camera.orthographic)
        return engine::Vector2(2.0f * camera.orthographicSize * aspect, 2.0f * camera.orthographicSize);
    // Measured in the camera's own frame, so where the camera stands and how it is turned do not
    // leak into a size.
    const float halfH = distance * std::tan(camera.fieldOfView * 0.5f * DegToRad);
    // With a 90 degree field of view, distance 10 and aspect 2, halfH is 10 and the result is 40
    // by 20.
    return engine::Vector2(2.0f * halfH * aspect, 2.0f * halfH);
}

}  // namespace Vellum
