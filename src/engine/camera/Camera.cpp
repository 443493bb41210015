/*
 * Finds the main camera and converts points between world, viewport and screen space. Conversions
 * meet in viewport space: WorldToViewportPoint projects onto the transform's axes,
 * ViewportToWorldPoint undoes that, and the screen versions add a scaling by the pixel size.
 * HalfExtent supplies the view size to both directions, so they stay inverses of each other. The
 * main-camera lookup is cached, and OnEnable and OnDisable make it stale by bumping a shared
 * counter.
 */
#include "engine/camera/Camera.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessResets.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

struct Basis {
    Vector3 origin, right, up, forward;
};

// Takes position and rotation only; leaving out scale keeps dot products with these axes in world
// units.
Basis BasisOf(const Transform& t) {
    const Quaternion q = t.rotation();
    return {t.position(), q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
}

constexpr std::string_view kMainTag = "MainCamera";

// The last answer of Camera::main, valid while no camera came or went since (the scene is walked
// again only then: every system asks for the main camera many times a frame).
struct MainCameraCache {
    Ref<Camera> camera;
    const Engine* engine = nullptr;
    std::uint64_t generation = 0;
    // Starts one ahead of generation, so a fresh or reset cache never counts as valid.
    std::uint64_t current = 1;  // bumped whenever a camera is enabled or disabled
};

MainCameraCache& Cache() {
    static MainCameraCache cache;
    static const ProcessReset reset("Camera::main cache", [] { cache = MainCameraCache{}; });
    return cache;
}

}  // namespace

Camera* Camera::main() {
    MainCameraCache& cache = Cache();
    Camera* kept = cache.camera.get();
    // The counter does not notice a change of engine, a lost tag or a pending destroy, so those
    // are checked directly. A fallback camera without the tag fails CompareTag and is searched for
    // again, which lets a camera tagged later be found without any enable or disable.
    if (kept && cache.generation == cache.current && cache.engine == Engine::Current() && kept->CompareTag(kMainTag) &&
        kept->isActiveAndEnabled() && !kept->isDestroyPending())
        return kept;
    const std::vector<Camera*> cameras = allCameras();
    // The first camera is the fallback; the loop replaces it with the first tagged one in list
    // order.
    Camera* found = cameras.empty() ? nullptr : cameras.front();
    for (Camera* c : cameras)
        if (c->CompareTag(kMainTag)) {
            found = c;
            break;
        }
    cache.camera = found;
    cache.engine = Engine::Current();
    cache.generation = cache.current;
    return found;
}

void Camera::OnEnable() { ++Cache().current; }
void Camera::OnDisable() { ++Cache().current; }

std::vector<Camera*> Camera::allCameras() { return FindObjectsOfType<Camera>(); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
    // Zero or a negative value means no override, which is how ResetAspect works.
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector2 Camera::HalfExtent() const {
    // A 60° field of view gives tan(30°), about 0.577, as the half height one unit ahead; real
    // depth is applied by the callers.
    const float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Basis b = BasisOf(transform());
    const Vector3 d = world - b.origin;
    const float x = Vector3::Dot(d, b.right);
    const float y = Vector3::Dot(d, b.up);
    const float z = Vector3::Dot(d, b.forward);
    const Vector2 half = HalfExtent();
    // Perspective divides by depth; a point on the camera plane has no viewport position.
    const float scale = orthographic ? 1.0f : (z != 0.0f ? 1.0f / z : 0.0f);
    // With orthographicSize 5 and aspect 2, half is (10, 5), so a point 5 units to the right gets
    // x = 0.5 + 0.5 * 5 / 10 = 0.75. In perspective a point behind the camera has negative z and
    // comes out mirrored, so check z before using x and y.
    return {0.5f + 0.5f * x * scale / half.x, 0.5f + 0.5f * y * scale / half.y, z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Basis b = BasisOf(transform());
    const Vector2 half = HalfExtent();
    // In perspective the offset grows with depth, so a viewport z of 0 returns the camera's own
    // position for any x and y.
    const float depthScale = orthographic ? 1.0f : viewport.z;
    const float x = (viewport.x * 2.0f - 1.0f) * half.x * depthScale;
    const float y = (viewport.y * 2.0f - 1.0f) * half.y * depthScale;
    return b.origin + b.right * x + b.up * y + b.forward * viewport.z;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // Replaces the caller's z with the near distance, so the ray starts on the near plane.
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().rotation() * Vector3::forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    Matrix4x4 flipZ;
    flipZ.m[2][2] = -1.0f;
    // The unit scale keeps the object's own scale out of the view. The flip comes after the
    // inverse: a point 10 units ahead has local z 10 and view z -10.
    return flipZ * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        const Vector2 half = HalfExtent();
        return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine
