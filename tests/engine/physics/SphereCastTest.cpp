/*
 * Casts spheres down through small hand-placed scenes and compares the hits with distances worked
 * out by geometry. Each test places colliders through the fixture, runs Physics::SphereCastAll and
 * checks which colliders come back, in what order and with what contact data. A reported distance
 * is how far the sphere's centre travelled before contact, not how far away the contact point is.
 * The scenes cover layer masks, the distance limit, rounded contact with edges, overlap at the
 * start and texture coordinates.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/QuadCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

using physicstest::PhysicsFixture;

class SphereCast : public PhysicsFixture, public ::testing::Test {};

// Layer numbers, not masks: queries take a bit set, so each is shifted first, as in 1 << kInk.
constexpr int kInk = 9;
constexpr int kPalette = 10;

// The palette drag's query: a 0.25 sphere swept down through ink blobs lying on the palette.
TEST_F(SphereCast, FindsEveryBlobTheSweptSphereTouches) {
    struct Blob {
        float x;
        bool touched;  // blob radius 0.1: touched when its centre is within 0.35 of the ray
    };
    // The centres at -0.34 and 0.36 sit just either side of the 0.35 limit, so an error of about
    // 0.01 in the combined radius flips one of them.
    const std::vector<Blob> blobs = {{0.0f, true}, {0.3f, true}, {-0.34f, true}, {0.36f, false}, {0.5f, false}};
    std::vector<SphereCollider*> colliders;
    for (const Blob& b : blobs) {
        auto* s = Put<SphereCollider>({b.x, 0, 0}, kInk);
        s->SetRadius(0.1f);
        colliders.push_back(s);
    }
    // The palette lies right under the ray but on its own layer. The ink-only query must skip it,
    // and adding its bit to the mask must add exactly one hit.
    auto* palette = Put<QuadCollider>({0, -0.1f, 0}, kPalette);
    palette->SetSize({4, 4});

    const Ray down({0, 10, 0}, {0, -1, 0});
    const std::vector<RaycastHit> hits = Physics::SphereCastAll(down, 0.25f, 100.0f, 1 << kInk);
    std::vector<Collider*> found;
    for (const auto& h : hits) found.push_back(h.collider);
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        const bool present = std::find(found.begin(), found.end(), colliders[i]) != found.end();
        EXPECT_EQ(present, blobs[i].touched) << "blob at x = " << blobs[i].x;
    }
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().collider, colliders[0]) << "nearest first";
    // The blob on the ray is touched when the centres are 0.35 apart, after 9.65 of travel. The
    // blob at 0.3 needs sqrt(0.35² - 0.3²) = 0.18, so it comes later, at about 9.82.
    EXPECT_NEAR(hits.front().distance, 10.0f - 0.35f, 1e-4f);
    EXPECT_NEAR(hits.front().point.y, 0.1f, 1e-4f) << "the contact lies on the blob";

    EXPECT_EQ(Physics::SphereCastAll(down, 0.25f, 100.0f, (1 << kInk) | (1 << kPalette)).size(), hits.size() + 1);
    // The nearest contact is at 9.65, so a limit of 9.0 ends the sweep before any blob.
    EXPECT_EQ(Physics::SphereCastAll(down, 0.25f, 9.0f, 1 << kInk).size(), 0u) << "stops at maxDistance";
}

TEST_F(SphereCast, RoundedEdgesOfBoxesAndQuads) {
    struct Case {
        const char* what;
        Vector3 boxPosition;
        bool quad;
        bool hits;
        float distance;
    };
    // A 0.2 box (or a 0.2 × 0.2 quad) to the side of a downward sweep of radius 0.25 from y = 10.
    // With its near edge 0.1 off the ray, the sphere first touches the top edge where
    // 0.1² + dy² = 0.25², i.e. dy = 0.2291 above the edge.
    const float dy = std::sqrt(0.25f * 0.25f - 0.1f * 0.1f);
    // The first box spans x from 0.1 to 0.3 with its top at y = 0.1, giving 10 - 0.1 - 0.2291 =
    // 9.6709. The quad is flat at y = 0, so its distances lack the 0.1 half height.
    const std::vector<Case> cases = {
        {"box edge 0.1 off the ray", {0.2f, 0, 0}, false, true, 10.0f - 0.1f - dy},
        {"box edge 0.3 off the ray", {0.4f, 0, 0}, false, false, 0},
        {"box straight below", {0, 0, 0}, false, true, 10.0f - 0.1f - 0.25f},
        {"quad edge 0.1 off the ray", {0.2f, 0, 0}, true, true, 10.0f - dy},
        {"quad straight below", {0, 0, 0}, true, true, 10.0f - 0.25f},
    };
    for (const Case& c : cases) {
        Collider* collider = nullptr;
        if (c.quad) {
            auto* q = Put<QuadCollider>(c.boxPosition);
            q->SetSize({0.2f, 0.2f});
            collider = q;
        } else {
            auto* b = Put<BoxCollider>(c.boxPosition);
            b->SetSize({0.2f, 0.2f, 0.2f});
            collider = b;
        }
        const std::vector<RaycastHit> hits = Physics::SphereCastAll(Ray({0, 10, 0}, {0, -1, 0}), 0.25f, 100.0f);
        ASSERT_EQ(hits.size(), c.hits ? 1u : 0u) << c.what;
        if (c.hits) {
            EXPECT_NEAR(hits[0].distance, c.distance, 1e-3f) << c.what;
            // Moving the start down by the distance gives the sphere's centre at contact. The
            // contact point must be one radius from it, whether an edge or a face was hit.
            const Vector3 sphereCentre(0, 10 - hits[0].distance, 0);
            EXPECT_NEAR(Vector3::Distance(sphereCentre, hits[0].point), 0.25f, 1e-3f) << c.what;
        }
        // Every case expects at most one hit, so this collider must be gone before the next cast.
        Destroy(collider->gameObject());
        world.Step();
    }
}

TEST_F(SphereCast, OverlapAtTheStartReportsDistanceZero) {
    auto* around = Put<SphereCollider>({0, 10, 0});
    auto* ahead = Put<BoxCollider>({0, 0, 0});
    // The cast starts 0.2 from the first collider's centre, less than its own radius of 0.25, so
    // the two overlap before any movement.
    const std::vector<RaycastHit> hits = Physics::SphereCastAll(Ray({0, 10.2f, 0}, {0, -1, 0}), 0.25f, 100.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, around);
    EXPECT_EQ(hits[0].distance, 0.0f);
    // An initial overlap has no contact point to use: the point is zero and the normal simply
    // opposes the ray.
    EXPECT_EQ(hits[0].point, Vector3::zero());
    EXPECT_EQ(hits[0].normal, (Vector3{0, 1, 0}));
    EXPECT_EQ(hits[1].collider, ahead);
    EXPECT_NEAR(hits[1].distance, 10.2f - 0.5f - 0.25f, 1e-3f);
}

TEST_F(SphereCast, QuadContactCarriesTextureCoordinates) {
    auto* quad = Put<QuadCollider>({}, kPalette);
    quad->SetSize({2, 2});
    const std::vector<RaycastHit> hits = Physics::SphereCastAll(Ray({0.5f, 5, -0.5f}, {0, -1, 0}), 0.1f, 100.0f);
    ASSERT_EQ(hits.size(), 1u);
    // The quad spans -1 to 1 on both axes, so x = 0.5 maps to (0.5 + 1) / 2 = 0.75 and z = -0.5 to
    // 0.25.
    EXPECT_NEAR(hits[0].textureCoord.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hits[0].textureCoord.y, 0.25f, 1e-4f);
}

}  // namespace
}  // namespace engine
