/*
 * Pins down when the engine calls a component's hooks and how frame time is measured. Apart from
 * the time test, the tests attach a Probe that writes each hook it receives into a journal, step
 * the world, and compare the journal with the exact expected sequence. The journal is cleared
 * between phases so that each comparison covers one phase only.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

namespace {

using enginetest::Probe;
using Journal = std::vector<std::string>;

TEST(Lifecycle, AwakeAndEnableAtCreationStartBeforeFirstUpdateDestroyAtFrameEnd) {
    Journal j;  // outlives the world, whose teardown still writes to it
    engine::testing::World world;
    auto* go = engine::GameObject::Create("a");
    go->AddComponent<Probe>(&j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));

    j.clear();
    // The fixed pass comes before Start within a frame, so this frame's one fixed step finds the
    // component not yet started and skips it; the next frame delivers it.
    world.Step(1, 0.02);  // exactly one fixed step
    EXPECT_EQ(j, (Journal{"a.Start", "a.Update", "a.LateUpdate"}))
        << "FixedUpdate waits until the component has started";

    j.clear();
    world.Step(1, 0.02);
    EXPECT_EQ(j, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    j.clear();
    engine::Destroy(go);
    EXPECT_TRUE(j.empty()) << "destruction is deferred";
    world.Step(1, 0.02);
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnDestroy"}))
        << "a dying component gets no more per-frame calls, then goes at the end of the frame";
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    Journal j;  // outlives the world, whose teardown still writes to it
    engine::testing::World world;
    auto* parent = engine::GameObject::Create("p");
    auto* child = engine::GameObject::Create("c", &parent->transform());
    // Only the parent is switched off. The child's own flag stays on, which shows that activity is
    // decided by the whole chain of parents.
    parent->SetActive(false);
    child->AddComponent<Probe>(&j, "c");
    EXPECT_TRUE(j.empty()) << "Awake waits for the object to be active in the hierarchy";
    world.Step();
    EXPECT_TRUE(j.empty());

    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    j.clear();
    parent->SetActive(false);
    EXPECT_EQ(j, (Journal{"c.OnDisable"}));
    j.clear();
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.OnEnable"})) << "Awake runs once";
}

TEST(Lifecycle, DisabledComponentGetsNoUpdatesAndStartWaits) {
    Journal j;  // outlives the world, whose teardown still writes to it
    engine::testing::World world;
    auto* go = engine::GameObject::Create("a");
    auto* p = go->AddComponent<Probe>(&j, "a");
    p->SetEnabled(false);
    // Removes the entries written by adding and then disabling the component, so anything found
    // after the three frames came from the frames themselves.
    j.clear();
    world.Step(3);
    EXPECT_TRUE(j.empty());
    p->SetEnabled(true);
    world.Step();
    EXPECT_EQ(j, (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    engine::testing::World world;
    struct Spawner : engine::Component {
        Journal* j;
        // Keeps the second frame from adding another probe, whose Awake and OnEnable would
        // otherwise show up in the journal.
        bool done = false;
        explicit Spawner(Journal* jj) : j(jj) {}
        void Update() override {
            if (done) return;
            done = true;
            gameObject()->AddComponent<Probe>(j, "late");
        }
    };
    engine::GameObject::Create("s")->AddComponent<Spawner>(&j);
    world.Step();
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"})) << "no Update or LateUpdate before its Start";
    j.clear();
    world.Step();
    EXPECT_EQ(j, (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, TimeScaleScalesDeltaButNotUnscaled) {
    engine::testing::World world;
    world.Step(1, 0.1);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.1f);
    engine::Time::SetTimeScale(0.5f);
    world.Step(1, 0.1);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
    // Time adds up the scaled deltas: 0.1 from the first frame and 0.1 * 0.5 = 0.05 from the
    // second.
    EXPECT_NEAR(engine::Time::time(), 0.15f, 1e-6);
    EXPECT_EQ(engine::Time::frameCount(), 2);
    // The 2 second frame is cut to a third of a second and then halved by the time scale, giving
    // about 0.167 instead of 1.0.
    world.Step(1, 2.0);
    EXPECT_NEAR(engine::Time::deltaTime(), 0.5f / 3.0f, 1e-6) << "a long frame is clamped to maximumDeltaTime";
}

}  // namespace
