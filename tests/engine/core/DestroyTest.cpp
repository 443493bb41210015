/*
 * Checks that destroying is deferred: Destroy marks an object or component, and World::Step, which
 * ends the frame, removes it and lets references read null. Probes write their callbacks into a
 * journal, where the tests count how often OnDestroy ran. Most checks therefore come in two
 * halves, before and after the step.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"

namespace {

using enginetest::Probe;
using Journal = std::vector<std::string>;

TEST(Destroy, RefReadsNullOnlyAfterTheFrameEnds) {
    Journal j;  // outlives the world, whose teardown still writes to it
    engine::testing::World world;
    auto* go = engine::GameObject::Create("a");
    engine::Ref<Probe> ref = go->AddComponent<Probe>(&j, "a");
    engine::Ref<engine::GameObject> goRef = go;
    engine::Destroy(go);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr) << "a dying component is not found any more";
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(engine::Find("a"), nullptr);
}

TEST(Destroy, TwiceIsHarmlessAndAStaleHandleIsALoggedNoOp) {
    Journal j;
    engine::testing::World world;
    engine::LogCapture log;
    auto* go = engine::GameObject::Create("a");
    go->AddComponent<Probe>(&j, "a");
    engine::Ref<engine::GameObject> ref = go;
    // Both calls fall in the same frame, so the second meets an object that is already marked. The
    // journal must still show one OnDestroy.
    engine::Destroy(go);
    engine::Destroy(go);
    world.Step();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.OnDestroy"), 1);
    // The object went with the step above, so this call has nothing left to destroy and answers
    // with a log line.
    engine::Destroy(ref.get());
    EXPECT_TRUE(log.Contains("already destroyed"));
    world.Step();
}

TEST(Destroy, ParentTakesChildrenAndChildDestroyedFirstIsNotFreedTwice) {
    Journal j;  // outlives the world, whose teardown still writes to it
    engine::testing::World world;
    auto* parent = engine::GameObject::Create("p");
    parent->AddComponent<Probe>(&j, "p");
    auto* child = engine::GameObject::Create("c", &parent->transform());
    child->AddComponent<Probe>(&j, "c");
    engine::Ref<engine::GameObject> childRef = child;
    // The child is marked by itself and then reached again through its parent, yet it must be torn
    // down once.
    engine::Destroy(child);
    engine::Destroy(parent);
    world.Step();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(std::count(j.begin(), j.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "p.OnDestroy"), 1);
    EXPECT_EQ(world.engine().componentCount(), 0u);
}

TEST(Destroy, OnlyTheComponentGoesWhenAComponentIsDestroyed) {
    Journal j;  // outlives the world, whose teardown still writes to it
    engine::testing::World world;
    auto* go = engine::GameObject::Create("a");
    auto* p = go->AddComponent<Probe>(&j, "x");
    engine::Ref<engine::GameObject> goRef = go;
    engine::Destroy(p);
    world.Step();
    EXPECT_TRUE(goRef);
    // The object can still be used through its plain pointer, because only its component was
    // destroyed.
    EXPECT_TRUE(go->components().empty());
}

TEST(Destroy, OnDestroyMayDestroyOthersInTheSameFrame) {
    engine::testing::World world;
    // Its OnDestroy asks for another destruction while the frame's removals are already under way.
    struct Chain : engine::Component {
        engine::Ref<engine::GameObject> next;
        void OnDestroy() override { engine::Destroy(next.get()); }
    };
    auto* a = engine::GameObject::Create("a");
    auto* b = engine::GameObject::Create("b");
    a->AddComponent<Chain>()->next = b;
    engine::Ref<engine::GameObject> bRef = b;
    engine::Destroy(a);
    // A single step has to remove both: b is marked only while a is being torn down, and must not
    // wait for the next frame.
    world.Step();
    EXPECT_FALSE(bRef);
}

}  // namespace
