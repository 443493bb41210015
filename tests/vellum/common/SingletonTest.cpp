/*
 * Checks two kinds of singleton component, which settle duplicates in opposite ways. With
 * SingletonBehaviour the first component stays and a later one is removed from its object. With
 * AutoCreateSingletonBehaviour the newest takes the slot, and CheckInstance removes an older one
 * together with its object. Both create a named object when Instance() finds none, and both forget
 * it once it is destroyed. Tests step the world after a removal before they look at what is left.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "vellum/common/AutoCreateSingletonBehaviour.h"
#include "vellum/common/SingletonBehaviour.h"

namespace {

// No TypeName: the object is named from the compiler's record of the type.
class ScoreBoard : public Vellum::SingletonBehaviour<ScoreBoard> {
public:
    // Static, so it counts over all instances and survives from test to test; the fixture sets it
    // back to zero.
    static inline int validAwakes = 0;

protected:
    // Meant to run for the accepted component only, so the count shows whether a duplicate was set
    // up as well.
    void AwakeValidly() override { ++validAwakes; }
};

class LevelController : public Vellum::AutoCreateSingletonBehaviour<LevelController> {
public:
    static constexpr std::string_view TypeName = "LevelController";
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { ScoreBoard::validAwakes = 0; }
    engine::LogCapture log{engine::LogLevel::Debug};
    engine::testing::World world;
};

TEST_F(SingletonTest, SecondComponentLosesOnlyItsComponentAndNeverSetsUp) {
    auto* firstObject = engine::GameObject::Create("first");
    auto* first = firstObject->AddComponent<ScoreBoard>();
    auto* secondObject = engine::GameObject::Create("second");
    secondObject->AddComponent<ScoreBoard>();
    world.Step();

    EXPECT_EQ(ScoreBoard::Instance(), first);
    EXPECT_EQ(ScoreBoard::validAwakes, 1);
    EXPECT_EQ(secondObject->GetComponent<ScoreBoard>(), nullptr);
    EXPECT_EQ(engine::Find("second"), secondObject) << "the duplicate's object stays";
}

TEST_F(SingletonTest, InstanceCreatesAnObjectNamedAfterTheTypeOnce) {
    EXPECT_FALSE(ScoreBoard::IsInstantiated());
    ScoreBoard* created = ScoreBoard::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name(), "ScoreBoard");
    EXPECT_TRUE(log.Contains("Create singleton object: ScoreBoard"));
    EXPECT_EQ(ScoreBoard::Instance(), created);
    // Two calls to Instance() but one set-up: the second call returned the object made by the
    // first.
    EXPECT_EQ(ScoreBoard::validAwakes, 1);
}

TEST_F(SingletonTest, InstanceTakesOneAlreadyInTheScene) {
    auto* placed = engine::GameObject::Create("placed")->AddComponent<ScoreBoard>();
    EXPECT_EQ(ScoreBoard::Instance(), placed);
    // The missing message shows that the placed component was used and that nothing new was made.
    EXPECT_FALSE(log.Contains("Create singleton object"));
}

TEST_F(SingletonTest, DestroyedInstanceIsForgottenAndRecreated) {
    ScoreBoard* first = ScoreBoard::Instance();
    engine::Destroy(first->gameObject());
    world.Step();
    EXPECT_FALSE(ScoreBoard::IsInstantiated());
    ScoreBoard* second = ScoreBoard::Instance();
    ASSERT_NE(second, nullptr);
    // One set-up for each of the two objects. The count proves the second is new, which comparing
    // addresses could not, since freed memory may be used again.
    EXPECT_EQ(ScoreBoard::validAwakes, 2);
}

TEST_F(SingletonTest, AutoCreateMakesNamedObjectAndForgetsItWhenDestroyed) {
    EXPECT_FALSE(LevelController::Exists());
    LevelController* created = LevelController::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name(), "LevelController");
    EXPECT_TRUE(log.Contains("create singleton object: LevelController"));
    EXPECT_TRUE(LevelController::Exists());

    engine::Destroy(created->gameObject());
    world.Step();
    EXPECT_FALSE(LevelController::Exists());
    LevelController* again = LevelController::Instance();
    ASSERT_NE(again, nullptr);
    // Reaching a game object through the new pointer shows that the slot does not still hold the
    // destroyed component.
    EXPECT_NE(again->gameObject(), nullptr);
    EXPECT_TRUE(LevelController::Exists());
}

TEST_F(SingletonTest, AutoCreateNewestComponentWinsAndCheckInstanceRemovesTheOther) {
    auto* oldObject = engine::GameObject::Create("old");
    auto* older = oldObject->AddComponent<LevelController>();
    auto* newer = engine::GameObject::Create("new")->AddComponent<LevelController>();
    // No explicit call was needed: adding the second component was enough to move the slot to it.
    EXPECT_EQ(LevelController::Instance(), newer);

    // True means the component was not the current instance and its object is being removed; the
    // current one answers false and stays.
    EXPECT_TRUE(older->CheckInstance());
    EXPECT_FALSE(newer->CheckInstance());
    world.Step();
    EXPECT_EQ(engine::Find("old"), nullptr) << "the whole object goes";
    EXPECT_EQ(LevelController::Instance(), newer);
}

TEST_F(SingletonTest, AutoCreateSetInstanceOnlyFillsAnEmptySlot) {
    auto* placed = engine::GameObject::Create("placed")->AddComponent<LevelController>();
    auto* other = engine::GameObject::Create("other")->AddComponent<LevelController>();
    // The slot already went to the component added last, so this call changes nothing and
    // Instance() still gives the other one.
    LevelController::SetInstance(placed);
    EXPECT_EQ(LevelController::Instance(), other);
}

// Uses no fixture and so has no world: there is nothing to search and nowhere to create an object.
// Both kinds must return null and log the reason instead of throwing.
TEST(SingletonWithoutEngineTest, CreationFailureIsLoggedAndGivesNone) {
    engine::LogCapture log{engine::LogLevel::Debug};
    EXPECT_EQ(ScoreBoard::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Can't find singleton object: ScoreBoard"));
    EXPECT_TRUE(log.Contains("Can't create singleton object: ScoreBoard"));
    EXPECT_EQ(LevelController::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("can't create singleton object: LevelController"));
}

}  // namespace
