/*
 * Checks how local and world poses follow from each other through a parent, how reparenting treats
 * them, and how Euler angles map to rotations. Each transform test creates its world first, since
 * the objects are created in it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"

namespace {

// The tolerance absorbs the rounding that rotations leave behind.
void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, WorldFollowsParentScaleRotationAndPosition) {
    engine::testing::World world;
    auto* parent = engine::GameObject::Create("p");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    auto* child = engine::GameObject::Create("c", &parent->transform());
    // Scale comes first, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), then (0, 0,
    // -2), then (10, 0, -2).
    child->transform().SetLocalPosition({1, 0, 0});
    // 90 degrees about y turns +x into -z.
    ExpectNear(child->transform().position(), {10, 0, -2});
    // Takes a world position, so the local one must be solved back through the parent's scale,
    // rotation and position.
    child->transform().SetPosition({0, 0, 0});
    ExpectNear(child->transform().position(), {0, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
}

TEST(Transform, ReparentKeepsWorldPoseAndRefusesCycles) {
    engine::testing::World world;
    engine::LogCapture log;
    auto* a = engine::GameObject::Create("a");
    auto* b = engine::GameObject::Create("b");
    b->transform().SetLocalPosition({5, 0, 0});
    a->transform().SetLocalPosition({1, 1, 1});
    a->transform().SetParent(&b->transform());
    ExpectNear(a->transform().position(), {1, 1, 1});
    // The world position stays and the local one makes up for the parent: 1 - 5 = -4 in x.
    ExpectNear(a->transform().localPosition(), {-4, 1, 1});
    // b is already a's parent, so this would close a loop; it is refused with a log message and b
    // stays a root.
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(b->parentObject(), nullptr);
    EXPECT_TRUE(log.Contains("cannot become a child"));
    EXPECT_EQ(b->transform().Find("a"), &a->transform());
}

TEST(Transform, EulerRoundTrip) {
    const std::vector<engine::Vector3> angles = {{0, 0, 0},  {30, 0, 0},   {0, 45, 0},
                                                 {0, 0, 60}, {10, 20, 30}, {80, 200, 300}};
    for (auto e : angles) {
        auto q = engine::Quaternion::Euler(e);
        auto back = engine::Quaternion::Euler(q.eulerAngles());
        // Same rotation, whatever angles represent it.
        ExpectNear(q * engine::Vector3{1, 2, 3}, back * engine::Vector3{1, 2, 3});
    }
    // These two fix the direction of positive turns, which the round trip alone would not notice
    // if both conversions were mirrored.
    ExpectNear(engine::Quaternion::Euler(0, 0, 90) * engine::Vector3{1, 0, 0}, {0, 1, 0});
    ExpectNear(engine::Quaternion::Euler(90, 0, 0) * engine::Vector3{0, 1, 0}, {0, 0, 1});
}

}  // namespace
