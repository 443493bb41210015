/*
 * Checks that loading a scene by name waits for the end of the frame, then replaces the objects of
 * the old scene except those marked to survive. The registered builder counts its runs, and its
 * probe writes lifecycle events to a journal, so tests can tell a rebuild from a leftover.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/testing/World.h"

namespace {

using enginetest::Probe;
using Journal = std::vector<std::string>;

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder captures the fixture and runs again on each load of "Main".
        engine::SceneManager::RegisterScene("Main", [this] {
            ++builds;
            engine::GameObject::Create("level")->AddComponent<Probe>(&j, "level");
        });
    }
    Journal j;  // outlives the world, whose teardown still writes to it
    int builds = 0;
    engine::testing::World world;
};

TEST_F(SceneLoad, ReplacesTheSceneAtTheEndOfTheFrameKeepingSurvivors) {
    engine::SceneManager::LoadScene("Main");
    world.Step();
    ASSERT_EQ(builds, 1);
    auto* keeper = engine::GameObject::Create("keeper");
    keeper->AddComponent<Probe>(&j, "keeper");
    auto* keeperChild = engine::GameObject::Create("keeperChild", &keeper->transform());
    engine::DontDestroyOnLoad(keeperChild);  // the whole hierarchy goes along
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // raw pointer would dangle.
    engine::Ref<engine::GameObject> level = engine::Find("level");
    ASSERT_TRUE(level);
    // Leaves only the events of the second load to be counted.
    j.clear();

    engine::SceneManager::LoadScene("Main");
    EXPECT_EQ(builds, 1) << "not before the end of the frame";
    world.Step();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(level) << "the old scene's objects are gone";
    EXPECT_NE(engine::Find("keeper"), nullptr);
    EXPECT_NE(engine::Find("keeperChild"), nullptr);
    EXPECT_NE(engine::Find("level"), nullptr) << "the new scene's copy";
    EXPECT_EQ(std::count(j.begin(), j.end(), "level.OnDestroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "keeper.OnDestroy"), 0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Main");
}

TEST_F(SceneLoad, UnknownNameIsALoggedErrorAndNoChange) {
    engine::SceneManager::LoadScene("Main");
    world.Step();
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Nowhere");
    world.Step();
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1);
}

}  // namespace
