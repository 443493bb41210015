/*
 * Places cameras in a test world with a 1080 × 1920 screen and checks that their mappings between
 * world, viewport, screen, rays and matrices agree, then which camera counts as the main one.
 * Expected values are worked out by hand or taken by going there and back through two mappings.
 * The last test joins the camera to physics by turning a screen point into a texture coordinate.
 * Tests that try several cameras destroy each one and step the world before making the next, since
 * destruction completes at the end of a frame.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QuadCollider.h"
#include "engine/testing/World.h"

namespace engine {
namespace {

// The tolerance is absolute and applies to each component on its own, so the failing axis is
// reported together with the text in `what`.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// A portrait screen (1080 × 1920) and a helper for cameras.
class CameraTest : public ::testing::Test {
protected:
    // The camera belongs to the new object, so destroying that object takes the camera with it.
    // Angles are in degrees. The tag is set before the camera is added; giving a tag to an
    // existing camera is tried separately in MainKeptBetweenCallsFollowsEveryChange.
    Camera* MakeCamera(Vector3 position, Vector3 euler, bool ortho = false, std::string tag = "MainCamera") {
        GameObject* g = GameObject::Create("camera");
        g->SetTag(std::move(tag));
        g->transform().SetPosition(position);
        g->transform().SetEulerAngles(euler);
        auto* camera = g->AddComponent<Camera>();
        camera->orthographic = ortho;
        return camera;
    }
    /// The game's view: 10 units above the playfield looking straight down.
    Camera* TopDown(bool ortho = false) { return MakeCamera({0, 10, 0}, {90, 0, 0}, ortho); }

    // GoogleTest builds a new fixture for each test, so every test starts with a world of its own
    // and no cameras from the one before.
    testing::World world;
};

TEST_F(CameraTest, TopDownScreenRightIsPlusXAndScreenUpIsPlusZ) {
    for (bool ortho : {false, true}) {
        Camera* camera = TopDown(ortho);
        const std::string what = ortho ? "orthographic" : "perspective";
        // Half of 1080 and half of 1920: the middle of the screen, where the ray has to follow the
        // view direction.
        const Ray centre = camera->ScreenPointToRay({540, 960, 0});
        ExpectNear(centre.direction, {0, -1, 0}, 1e-5f, what);
        // Rays start on the near plane, not at the camera, so the origin lies nearClipPlane below
        // the camera's height of 10.
        ExpectNear(centre.origin, {0, 10 - camera->nearClipPlane, 0}, 1e-4f, what);

        // The third number is the distance in front of the camera. From a height of 10 looking
        // down, 10 units reach y = 0.
        const Vector3 right = camera->ScreenToWorldPoint({1080, 960, 10});
        const Vector3 top = camera->ScreenToWorldPoint({540, 1920, 10});
        EXPECT_GT(right.x, 0.1f) << what;
        EXPECT_NEAR(right.z, 0.0f, 1e-4f) << what;
        EXPECT_GT(top.z, 0.1f) << what;
        EXPECT_NEAR(top.x, 0.0f, 1e-4f) << what;
        EXPECT_NEAR(right.y, 0.0f, 1e-4f) << what << ": z = 10 in front reaches the playfield";
        Destroy(camera->gameObject());
        // The object goes only when the frame ends; without this step the old camera would still
        // be in the world when the next is made.
        world.Step();
    }
}

TEST_F(CameraTest, ViewportEdgesMatchTheFieldOfViewAndOrthographicSize) {
    Camera* perspective = MakeCamera({0, 0, 0}, {0, 0, 0});
    perspective->fieldOfView = 90.0f;  // top edge at 45°: y = z
    const float aspect = 1080.0f / 1920.0f;
    // Half the view's height at depth 4 is 4 × tan 45° = 4, so y = 4 gives 0.5 + 0.5 × 4 / 4 = 1.
    // The depth comes back unchanged as z.
    ExpectNear(perspective->WorldToViewportPoint({0, 4, 4}), {0.5f, 1.0f, 4}, 1e-5f, "top edge");
    // At depth 2 the half height is 2 and the half width 2 × 0.5625 = 1.125, so this point sits on
    // both the left and the bottom edge.
    ExpectNear(perspective->WorldToViewportPoint({-2 * aspect, -2, 2}), {0, 0, 2}, 1e-5f, "bottom-left");

    perspective->orthographic = true;
    perspective->orthographicSize = 3.0f;
    // orthographicSize is half the height of the view and depth plays no part: y = 3 is the top
    // edge at 50 units as at any other distance.
    ExpectNear(perspective->WorldToViewportPoint({0, 3, 50}), {0.5f, 1.0f, 50}, 1e-5f, "ortho top edge");
    ExpectNear(perspective->WorldToViewportPoint({3 * aspect, 0, 1}), {1.0f, 0.5f, 1}, 1e-5f, "ortho right edge");
    // The half width becomes 3 × 2 = 6 in place of 3 × 0.5625 = 1.6875, while the height stays as
    // it was.
    perspective->SetAspect(2.0f);
    ExpectNear(perspective->WorldToViewportPoint({6, 0, 1}), {1.0f, 0.5f, 1}, 1e-5f, "aspect override");
}

TEST_F(CameraTest, ViewportAndWorldRoundTripForAnyPose) {
    struct Case {
        Vector3 position, euler;
        bool ortho;
    };
    const std::vector<Case> cameras = {
        {{0, 10, 0}, {90, 0, 0}, false},
        {{3, -2, 7}, {20, 135, 10}, false},
        {{0, 10, 0}, {90, 0, 0}, true},
        {{-5, 1, 2}, {-30, 45, 0}, true},
    };
    // x and y run from 0 to 1 across the view and z is the depth in world units. The centre, two
    // opposite corners and an uneven point are each taken at another depth.
    const std::vector<Vector3> viewportPoints = {{0.5f, 0.5f, 5}, {0, 0, 1}, {1, 1, 20}, {0.25f, 0.8f, 0.3f}};
    for (const Case& c : cameras) {
        Camera* camera = MakeCamera(c.position, c.euler, c.ortho);
        for (const Vector3& v : viewportPoints) {
            const Vector3 world = camera->ViewportToWorldPoint(v);
            ExpectNear(camera->WorldToViewportPoint(world), v, 1e-4f, "viewport round trip");
            const Vector3 screen = camera->WorldToScreenPoint(world);
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f, "screen round trip");
            // The ray through a viewport point passes through every depth of that point.
            const Ray ray = camera->ViewportPointToRay(v);
            // The depth in v.z is measured along the view direction, so for a perspective ray off
            // the centre it is not the length along the ray. The dot product with the unit
            // direction gives that length from the ray's own origin.
            const Vector3 toPoint = world - ray.origin;
            const float along = Vector3::Dot(toPoint, ray.direction);
            EXPECT_NEAR(Vector3::Distance(ray.GetPoint(along), world), 0.0f, 1e-3f) << "ray through the point";
        }
        Destroy(camera->gameObject());
        world.Step();
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheViewportMapping) {
    for (bool ortho : {false, true}) {
        Camera* camera = MakeCamera({1, 8, -2}, {70, 15, 0}, ortho);
        // Vectors are multiplied from the right, so a world point passes through the camera matrix
        // first and the projection second. Swapping the two would give another mapping.
        const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        for (const Vector3& p : std::vector<Vector3>{{0, 0, 0}, {2, 1, 3}, {-1, -2, 1}}) {
            // The fourth component of 1 marks a position, which lets the matrices' translation act
            // on it.
            const Vector4 clip = viewProjection * Vector4{p.x, p.y, p.z, 1.0f};
            const Vector3 expected = camera->WorldToViewportPoint(p);
            // Dividing by w gives -1 to 1 across the view, and halving and shifting turns that
            // into 0 to 1: -1 becomes 0, 0 becomes 0.5. In perspective w grows with depth, so the
            // division cannot be left out.
            EXPECT_NEAR(0.5f + 0.5f * clip.x / clip.w, expected.x, 1e-4f) << (ortho ? "ortho" : "perspective");
            EXPECT_NEAR(0.5f + 0.5f * clip.y / clip.w, expected.y, 1e-4f) << (ortho ? "ortho" : "perspective");
        }
        Destroy(camera->gameObject());
        world.Step();
    }
}

TEST_F(CameraTest, MainIsTheEnabledMainCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera({}, {}, false, "Untagged");
    EXPECT_EQ(Camera::main(), other) << "no tagged camera: the first one";
    Camera* tagged = MakeCamera({}, {}, false, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other) << "a disabled tagged camera does not count";
    // Enabled again first, so that the inactive object alone is what rules the camera out in the
    // next check.
    tagged->SetEnabled(true);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), other) << "nor one on an inactive object";
    // Two cameras exist, but the one on the inactive object is not listed.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

// Camera::main keeps its answer between calls: every change that can alter it must still show.
TEST_F(CameraTest, MainKeptBetweenCallsFollowsEveryChange) {
    Camera* tagged = MakeCamera({}, {}, false, "MainCamera");
    // This first call gives Camera::main an answer to keep, which the changes below then have to
    // update.
    ASSERT_EQ(Camera::main(), tagged);
    Camera* other = MakeCamera({}, {}, false, "Untagged");
    EXPECT_EQ(Camera::main(), tagged) << "a new untagged camera changes nothing";
    tagged->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), tagged) << "untagged, it is still the first camera";
    other->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), other) << "a tag given after the camera was made counts";
    // Only the camera component is destroyed here, and the check comes before the frame ends,
    // while it is still pending.
    Destroy(other);
    EXPECT_EQ(Camera::main(), tagged) << "a camera pending destruction is not the main one";
    world.Step();
    EXPECT_EQ(Camera::main(), tagged);
    Destroy(tagged->gameObject());
    world.Step();
    EXPECT_EQ(Camera::main(), nullptr) << "the kept camera is gone with its object";
    // The answer was null a moment ago, and that must not be kept either once a camera appears.
    Camera* fresh = MakeCamera({}, {}, false, "MainCamera");
    EXPECT_EQ(Camera::main(), fresh);
}

// Follows a tap the whole way: a known canvas point becomes a screen point, then a ray, then a hit
// whose texture coordinate must match that point.
TEST_F(CameraTest, TapOnTheCanvasFindsItsTextureCoordinate) {
    Camera* camera = TopDown();
    GameObject* canvas = GameObject::Create("canvas");
    canvas->SetLayer(11);
    auto* quad = canvas->AddComponent<QuadCollider>();
    // The canvas is centred on the origin and spans -2 to 2 in x and z. Each coordinate is 0.5 +
    // position / 4, so x = -1.5 gives 0.125 and z = 0.5 gives 0.625.
    quad->SetSize({4, 4});
    struct Case {
        Vector3 world;  // a point on the canvas
        Vector2 uv;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0.5f, 0.5f}}, {{1, 0, 1}, {0.75f, 0.75f}}, {{-1.5f, 0, 0.5f}, {0.125f, 0.625f}}};
    for (const Case& c : cases) {
        const Vector3 screen = camera->WorldToScreenPoint(c.world);
        // The last argument is a bit mask of layers: bit 11 admits the layer given to the canvas
        // above.
        std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay(screen), 100.0f, 1 << 11);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->textureCoord.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit->textureCoord.y, c.uv.y, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
