/*
 * Checks ray queries against quads, spheres and boxes: what is hit, at what distance, with which
 * normal and texture coordinates, and which colliders a query skips. Tests place colliders in a
 * headless world through the shared fixture, then mostly shoot rays straight down from a height of
 * 10, so an expected distance is 10 minus the height of the surface. Tables vary one condition at
 * a time: transform, layer mask, range, trigger rule or active state. Destroyed objects stay until
 * the world steps, so tests that go on querying after a Destroy step first.
 */
#include <cmath>
#include <string>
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

// Looking straight down at the playfield from above, as the game's camera does.
Ray Down(float x, float z) { return Ray({x, 10.0f, z}, {0, -1, 0}); }

class QuadRaycast : public PhysicsFixture, public ::testing::Test {};

TEST_F(QuadRaycast, TextureCoordinatesFollowTheQuadsTransform) {
    struct Case {
        const char* what;
        // Position, euler and scale go on the object's transform, whereas center and size belong
        // to the collider and are measured in its local space.
        Vector3 position, euler, scale;
        Vector3 center;
        Vector2 size;
        Vector2 target;  // world x, z the ray comes down on
        bool hits;
        Vector2 uv;
    };
    // Each uv is (local position - center) / size + 0.5. In "moved and sized" the ray lands at
    // local (1, 0.5) on a 4 by 2 quad, giving 1/4 + 0.5 = 0.75 and 0.5/2 + 0.5 = 0.75. In "scaled"
    // the world offsets 0.5 and 0.125 are first divided by 2 and 0.5, so both become 0.25. In the
    // turned row local x is 0.5 and local z is 0.25, hence (1, 0.75). Hits on the border itself
    // count.
    const std::vector<Case> cases = {
        {"centre", {}, {}, {1, 1, 1}, {}, {1, 1}, {0, 0}, true, {0.5f, 0.5f}},
        {"-x -z corner is (0, 0)", {}, {}, {1, 1, 1}, {}, {1, 1}, {-0.5f, -0.5f}, true, {0, 0}},
        {"+x +z corner is (1, 1)", {}, {}, {1, 1, 1}, {}, {1, 1}, {0.5f, 0.5f}, true, {1, 1}},
        {"u along x, v along z", {}, {}, {1, 1, 1}, {}, {1, 1}, {0.25f, -0.25f}, true, {0.75f, 0.25f}},
        {"moved and sized", {2, 0, 3}, {}, {1, 1, 1}, {}, {4, 2}, {3, 3.5f}, true, {0.75f, 0.75f}},
        {"scaled", {}, {}, {2, 1, 0.5f}, {}, {1, 1}, {0.5f, 0.125f}, true, {0.75f, 0.75f}},
        {"turned 90 about y: local +x is world -z",
         {},
         {0, 90, 0},
         {1, 1, 1},
         {},
         {1, 1},
         {0.25f, -0.5f},
         true,
         {1.0f, 0.75f}},
        {"off-centre", {}, {}, {1, 1, 1}, {1, 0, 0}, {2, 2}, {0, 0}, true, {0, 0.5f}},
        {"lowered quad still hit", {0, -4, 0}, {}, {1, 1, 1}, {}, {1, 1}, {0, 0}, true, {0.5f, 0.5f}},
        {"just outside +x", {}, {}, {1, 1, 1}, {}, {1, 1}, {0.51f, 0}, false, {}},
        {"just outside -z", {}, {}, {1, 1, 1}, {}, {1, 1}, {0, -0.51f}, false, {}},
        {"upside down: seen from behind", {}, {180, 0, 0}, {1, 1, 1}, {}, {1, 1}, {0, 0}, false, {}},
        {"stood on its edge", {}, {90, 0, 0}, {1, 1, 1}, {}, {1, 1}, {0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        auto* quad = Put<QuadCollider>(c.position, 0, c.euler, c.scale);
        quad->SetCenter(c.center);
        quad->SetSize(c.size);
        std::optional<RaycastHit> hit = Physics::Raycast(Down(c.target.x, c.target.y), 100.0f);
        // The assertion stops the test on a mismatch, so the quad of a failed row never disturbs a
        // later one.
        ASSERT_EQ(hit.has_value(), c.hits) << c.what;
        if (hit) {
            EXPECT_NEAR(hit->textureCoord.x, c.uv.x, 1e-5f) << c.what;
            EXPECT_NEAR(hit->textureCoord.y, c.uv.y, 1e-5f) << c.what;
            EXPECT_EQ(hit->collider, quad) << c.what;
            EXPECT_EQ(hit->gameObject, quad->gameObject()) << c.what;
            EXPECT_NEAR(hit->point.x, c.target.x, 1e-5f) << c.what;
            // The target is a Vector2, so its y holds the world z.
            EXPECT_NEAR(hit->point.z, c.target.y, 1e-5f) << c.what;
            // The lowered quad at y = -4 is therefore 14 away.
            EXPECT_NEAR(hit->distance, 10.0f - c.position.y, 1e-4f) << c.what;
            EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f) << c.what;
        }
        Destroy(quad->gameObject());
        // The step carries out the Destroy. Without it this quad would still lie in the path of
        // the next row's ray.
        world.Step();
    }
}

TEST_F(QuadRaycast, ChildOfAScaledParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    // The parent's scale of 2 applies to both the offset and the size: the quad is centred on
    // world (10, 2) and is 2 wide. The ray at (10.5, 2.5) is 0.5 off centre on both axes, and
    // 0.5/2 + 0.5 = 0.75.
    auto* quad = Put<QuadCollider>({0, 0, 1}, 0, {}, {1, 1, 1}, &parent->transform());
    std::optional<RaycastHit> hit = Physics::Raycast(Down(10.5f, 2.5f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, quad);
    EXPECT_NEAR(hit->textureCoord.x, 0.75f, 1e-5f);
    EXPECT_NEAR(hit->textureCoord.y, 0.75f, 1e-5f);
}

// Four stacked slabs on the game's layers; the ray comes down through all of them.
class LayerMaskRaycast : public PhysicsFixture, public ::testing::Test {
protected:
    void SetUp() override {
        // Pairs of layer and height, from the top slab down, so the nearest hit shows which layers
        // the mask let through.
        const std::vector<std::pair<int, float>> layersAndHeights = {{9, 3}, {10, 2}, {11, 1}, {31, 0}};
        for (auto [layer, height] : layersAndHeights) {
            auto* q = Put<QuadCollider>({0, height, 0}, layer);
            q->SetSize({4, 4});
        }
    }
};

TEST_F(LayerMaskRaycast, OnlyLayersInTheMaskAreHit) {
    struct Case {
        int mask;
        int expectedLayer;  // -1: no hit
        std::size_t allHits;
    };
    // Bit n of the mask stands for layer n. Layer 31 is the sign bit of an int, so it is shifted
    // as unsigned and then cast, and a negative mask must still work. Clearing bit 9 leaves layers
    // 10, 11 and 31: three hits, with 10 nearest.
    const std::vector<Case> cases = {
        {Physics::AllLayers, 9, 4},
        {1 << 9, 9, 1},
        {1 << 10, 10, 1},
        {1 << 11, 11, 1},
        {(1 << 10) | (1 << 11), 10, 2},
        {static_cast<int>(1u << 31), 31, 1},
        {1 << 5, -1, 0},
        {0, -1, 0},
        {~(1 << 9), 10, 3},
    };
    for (const Case& c : cases) {
        std::optional<RaycastHit> hit = Physics::Raycast(Down(0, 0), 100.0f, c.mask);
        ASSERT_EQ(hit.has_value(), c.expectedLayer >= 0) << "mask " << c.mask;
        if (hit) {
            EXPECT_EQ(hit->gameObject->layer(), c.expectedLayer) << "mask " << c.mask;
        }
        // The full list must obey the same mask as the single nearest hit.
        EXPECT_EQ(Physics::RaycastAll(Down(0, 0), 100.0f, c.mask).size(), c.allHits) << "mask " << c.mask;
    }
}

TEST_F(LayerMaskRaycast, MaxDistanceCutsOffFartherLayers) {
    struct Case {
        float maxDistance;
        int expectedLayer;
    };
    // Slabs sit 7, 8, 9 and 10 units below the ray's origin.
    const std::vector<Case> cases = {{6.9f, -1}, {7.0f, 9}, {100.0f, 9}, {-1.0f, -1}};
    for (const Case& c : cases) {
        // The mask keeps just the top slab, 7 units away: 6.9 falls short, exactly 7.0 still hits,
        // and a negative range finds nothing.
        std::optional<RaycastHit> hit = Physics::Raycast(Down(0, 0), c.maxDistance, 1 << 9);
        ASSERT_EQ(hit.has_value(), c.expectedLayer >= 0) << c.maxDistance;
    }
    // Layer 11 lies 9 units down. The two slabs above it are in range but masked out, so they
    // cannot answer in its place.
    EXPECT_FALSE(Physics::Raycast(Down(0, 0), 8.9f, 1 << 11));
    EXPECT_TRUE(Physics::Raycast(Down(0, 0), 9.0f, 1 << 11));
}

class TriggerRaycast : public PhysicsFixture, public ::testing::Test {};

TEST_F(TriggerRaycast, TriggersFollowTheQueryOrTheEngineSetting) {
    // The trigger sits above the solid sphere, so it is the nearest hit whenever triggers count,
    // and the solid one shows through when they don't.
    auto* trigger = Put<SphereCollider>({0, 2, 0});
    trigger->SetIsTrigger(true);
    auto* solid = Put<SphereCollider>({0, 0, 0});
    struct Case {
        QueryTriggerInteraction query;
        bool global;
        Collider* expected;
    };
    // The global setting decides just for UseGlobal; Ignore and Collide are each paired with the
    // opposite setting to show that they override it.
    const std::vector<Case> cases = {
        {QueryTriggerInteraction::UseGlobal, true, trigger},
        {QueryTriggerInteraction::UseGlobal, false, solid},
        {QueryTriggerInteraction::Ignore, true, solid},
        {QueryTriggerInteraction::Collide, false, trigger},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.global);
        std::optional<RaycastHit> hit = Physics::Raycast(Down(0, 0), 100.0f, Physics::AllLayers, c.query);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, c.expected) << static_cast<int>(c.query) << " global " << c.global;
    }
}

class ColliderPresence : public PhysicsFixture, public ::testing::Test {};

TEST_F(ColliderPresence, OnlyActiveEnabledLiveCollidersAreHit) {
    GameObject* parent = GameObject::Create("parent");
    auto* sphere = Put<SphereCollider>({}, 0, {}, {1, 1, 1}, &parent->transform());
    // Counts the hits of one fixed ray, so each check below shows how many colliders take part in
    // queries at that moment.
    auto hits = [] { return Physics::RaycastAll(Down(0, 0)).size(); };
    ASSERT_EQ(hits(), 1u);

    sphere->SetEnabled(false);
    EXPECT_EQ(hits(), 0u) << "disabled";
    sphere->SetEnabled(true);
    EXPECT_EQ(hits(), 1u) << "re-enabled";

    sphere->gameObject()->SetActive(false);
    EXPECT_EQ(hits(), 0u) << "inactive object";
    sphere->gameObject()->SetActive(true);
    // The sphere's own object stays active here; an inactive ancestor is enough to take it out.
    parent->SetActive(false);
    EXPECT_EQ(hits(), 0u) << "inactive parent";
    parent->SetActive(true);
    EXPECT_EQ(hits(), 1u);

    // The copy stands under the same ray as its source, so both are counted.
    GameObject* copy = Instantiate(sphere->gameObject());
    EXPECT_EQ(hits(), 2u) << "a copied object brings its own collider";
    Destroy(copy);
    // Destruction waits for the step, so the count is checked after it.
    world.Step();
    EXPECT_EQ(hits(), 1u) << "destroyed at the end of the frame";

    GameObject* inactive = GameObject::Create("inactive");
    // Deactivated before the collider is added, so the collider has never been live when the next
    // check runs.
    inactive->SetActive(false);
    inactive->AddComponent<SphereCollider>();
    EXPECT_EQ(hits(), 1u) << "a collider added to an inactive object waits for activation";
    inactive->SetActive(true);
    EXPECT_EQ(hits(), 2u);
}

class ShapeRaycast : public PhysicsFixture, public ::testing::Test {};

TEST_F(ShapeRaycast, PointNormalAndDistanceOnEachShape) {
    struct Case {
        const char* what;
        Ray ray;
        float distance;
        Vector3 normal;
    };
    // A sphere of radius 0.5 scaled 2 at x = 0; a box 2 × 2 × 2 turned 45° about y at x = 10.
    auto* sphere = Put<SphereCollider>({0, 0, 0}, 0, {}, {2, 0.5f, 1});
    auto* box = Put<BoxCollider>({10, 0, 0}, 0, {0, 45, 0});
    box->SetSize({2, 2, 2});
    const float s = std::sqrt(0.5f);
    // Turned by 45°, the box points an edge at the ray, √2 from its centre, so at z = 0 the
    // distance would be 5 - √2. At z = 0.1 the slanted face lies 0.1 further back, about 3.686 in
    // all. Staying off z = 0 also avoids the edge, where two faces meet and the normal would be
    // ambiguous.
    const std::vector<Case> cases = {
        {"sphere from -z", Ray({0, 0, -10}, {0, 0, 1}), 9.0f, {0, 0, -1}},
        {"sphere from above", Ray({0, 10, 0}, {0, -1, 0}), 9.0f, {0, 1, 0}},
        {"box turned 45: face beside the front edge",
         Ray({5, 0, 0.1f}, {1, 0, 0}),
         5.0f - std::sqrt(2.0f) + 0.1f,
         {-s, 0, s}},
        {"box face from above", Ray({10, 10, 0}, {0, -1, 0}), 9.0f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        std::optional<RaycastHit> hit = Physics::Raycast(c.ray);
        ASSERT_TRUE(hit) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
        // The hit point must agree with the distance along the same ray.
        EXPECT_NEAR(Vector3::Distance(hit->point, c.ray.GetPoint(c.distance)), 0.0f, 1e-4f) << c.what;
        EXPECT_NEAR(Vector3::Distance(hit->normal, c.normal), 0.0f, 1e-4f) << c.what;
    }
    // Filled in field by field so that the direction keeps its length of 5.
    Ray longDirection;
    longDirection.origin = {0, 0, -10};
    longDirection.direction = {0, 0, 5};  // the fields are public: a caller may skip normalising
    std::optional<RaycastHit> hit = Physics::Raycast(longDirection);
    ASSERT_TRUE(hit);
    // The distance stays in world units: 9, not the 1.8 multiples of the direction that reach the
    // surface.
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    EXPECT_EQ(hit->collider, sphere);
}

TEST_F(ShapeRaycast, RaysStartingInsideOrPointingAwayMiss) {
    Put<SphereCollider>({0, 0, 0});
    Put<BoxCollider>({10, 0, 0});
    // A ray that starts inside a shape does not report the far wall on its way out. The last row
    // passes just outside the +x side of the box.
    const std::vector<std::pair<const char*, Ray>> rays = {
        {"inside sphere", Ray({0.1f, 0, 0}, {0, 0, 1})},
        {"inside box", Ray({10, 0, 0.2f}, {0, 1, 0})},
        {"away from sphere", Ray({0, 0, -2}, {0, 0, -1})},
        {"beside the box", Ray({10.6f, -5, 0}, {0, 1, 0})},
    };
    for (const auto& [what, ray] : rays) EXPECT_FALSE(Physics::Raycast(ray)) << what;
    // A direction of zero length cannot be normalised, so the query must answer with no hit.
    Ray zero;
    zero.direction = {0, 0, 0};
    EXPECT_FALSE(Physics::Raycast(zero));
}

TEST_F(ShapeRaycast, NearestOfSeveralShapesWins) {
    // Created in an order that differs from the order of distance, so neither query can pass by
    // returning colliders as they were added.
    auto* far = Put<BoxCollider>({0, 0, 0});
    auto* near = Put<SphereCollider>({0, 3, 0});
    auto* middle = Put<QuadCollider>({0, 1.5f, 0});
    std::optional<RaycastHit> hit = Physics::Raycast(Down(0, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    // The list comes nearest first: the sphere's top is 6.5 units away and the quad 8.5, with the
    // box below both.
    const std::vector<RaycastHit> all = Physics::RaycastAll(Down(0, 0));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, middle);
    EXPECT_EQ(all[2].collider, far);
}

// A plain TEST with no fixture, so no world exists. Queries must then come back empty instead of
// relying on one.
TEST(PhysicsWithoutEngine, FindsNothing) {
    EXPECT_FALSE(Physics::Raycast(Down(0, 0)));
    EXPECT_TRUE(Physics::SphereCastAll(Down(0, 0), 1.0f).empty());
}

}  // namespace
}  // namespace engine
