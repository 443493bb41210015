/*
 * Puts components into a scene, registers them and checks which members the manager binds and what
 * a fetch writes back into them. A test creates its objects before registering, because the
 * members' current values become the defaults at that point. It then requests a fetch, answers it
 * through the scripted service and calls Deliver, after which the members are compared. The
 * component types differ in what they list: bindable members, a type without a binding, or
 * nothing.
 */
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RemoteConfigFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "vellum/remote_config/RemoteConfigurable.h"

namespace {

using namespace Vellum::RemoteConfig;

/// One member of every bindable type, a property and a member under a key of its own.
class Tuning : public engine::Component, public RemoteConfigurable {
public:
    bool enabled = true;
    float speed = 1.5f;
    double ratio = 0.25;
    std::int32_t lives = 3;
    std::int64_t coins = 1000;
    std::string title = "hello";
    float Gravity() const { return gravity; }
    void SetGravity(float value) { gravity = value; }

    // The first list holds data members, the second getter and setter pairs. The key is the first
    // argument unless a third is given, so title is bound under "game_title".
    RemoteConfigMemberInfoPackage RemoteConfigMembers() const override {
        return {{RemoteConfigField("enabled", &Tuning::enabled), RemoteConfigField("speed", &Tuning::speed),
                 RemoteConfigField("ratio", &Tuning::ratio), RemoteConfigField("lives", &Tuning::lives),
                 RemoteConfigField("coins", &Tuning::coins), RemoteConfigField("title", &Tuning::title, "game_title")},
                {RemoteConfigProperty("Gravity", &Tuning::Gravity, &Tuning::SetGravity)}};
    }

private:
    // 9.8 has no exact float; widened to double it prints as 9.800000190734863, the default the
    // first test expects.
    float gravity = 9.8f;
};

/// A derived class keeps the mark and the list of its base.
class DerivedTuning : public Tuning {};

/// Lists a member no binding exists for, after one that binds.
class Unsupported : public engine::Component, public RemoteConfigurable {
public:
    // Listed before levels, so the test can tell whether a binding made ahead of the error
    // survives it.
    bool early = false;
    std::vector<int> levels{1, 2};
    RemoteConfigMemberInfoPackage RemoteConfigMembers() const override {
        return {{RemoteConfigField("early", &Unsupported::early), RemoteConfigField("levels", &Unsupported::levels)}, {}};
    }
};

/// Not marked: its members are never bound.
class Plain : public engine::Component {};

using BindingFixture = RemoteConfigFixture;

engine::Scene& ActiveScene() { return *engine::SceneManager::GetActiveScene(); }

TEST_F(BindingFixture, MembersOfRootComponentsBecomeDefaultsAndTakeActivatedValues) {
    auto* tuning = engine::GameObject::Create("Tuning")->AddComponent<Tuning>();
    engine::GameObject::Create("Plain")->AddComponent<Plain>();
    // A child's components are not the root's: left alone.
    engine::GameObject* root = engine::GameObject::Create("Root");
    auto* nested = engine::GameObject::Create("Child", &root->transform())->AddComponent<Tuning>();
    // Differs from the declared 3 and from the 7 fetched below, so a default taken from this
    // component or a write to it would show.
    nested->lives = 99;

    manager().RegisterRemoteConfigValuesInScene(ActiveScene());
    const std::map<std::string, std::string> expectedDefaults = {
        {"enabled", "true"}, {"speed", "1.5"}, {"ratio", "0.25"}, {"lives", "3"},
        {"coins", "1000"},   {"game_title", "hello"}, {"Gravity", "9.800000190734863"}};
    EXPECT_EQ(service().Defaults(), expectedDefaults);
    EXPECT_EQ(manager().Bindings().at("lives")->ToString(), "RemoteConfigBinding(Name:lives, DefaultValue:3)");

    manager().FetchAsyncAndActivateFetched([](bool) {});
    // 2^32 + 7 is 4294967303, too large for lives; its low 32 bits are 7. The fractions 2.75, 0.5
    // and 1.625 are exact in binary, so EXPECT_EQ can compare them.
    service().CompleteFetches({{"enabled", "false"},
                               {"speed", "2.75"},
                               {"ratio", "0.5"},
                               {"lives", std::to_string((std::int64_t{1} << 32) + 7)},
                               {"coins", "-5"},
                               {"game_title", "bonjour"},
                               {"Gravity", "1.625"}});
    Deliver();
    EXPECT_FALSE(tuning->enabled);
    EXPECT_EQ(tuning->speed, 2.75f);
    EXPECT_EQ(tuning->ratio, 0.5);
    EXPECT_EQ(tuning->lives, 7) << "the low 32 bits";
    EXPECT_EQ(tuning->coins, -5);
    EXPECT_EQ(tuning->title, "bonjour");
    EXPECT_EQ(tuning->Gravity(), 1.625f);
    EXPECT_EQ(nested->lives, 99);
}

// DerivedTuning declares no list of its own, so the virtual call ends in Tuning's and lives is
// written through a pointer to the base's member.
TEST_F(BindingFixture, ADerivedClassIsBoundThroughItsBase) {
    auto* derived = engine::GameObject::Create("Derived")->AddComponent<DerivedTuning>();
    manager().RegisterRemoteConfigValuesInScene(ActiveScene());
    manager().FetchAsyncAndActivateFetched([](bool) {});
    service().CompleteFetches({{"lives", "8"}});
    Deliver();
    EXPECT_EQ(derived->lives, 8);
}

TEST_F(BindingFixture, AnUnsupportedTypeRaisesAndSkipsTheDefaults) {
    engine::GameObject::Create("Unsupported")->AddComponent<Unsupported>();
    try {
        manager().RegisterRemoteConfigValuesInScene(ActiveScene());
        FAIL() << "no error raised";
    } catch (const NotImplementedError& e) {
        // rfind from position 0 can match only at the start, which makes this a prefix test. The
        // prefix stops after int because the spelling of the rest of the vector's type depends on
        // the toolchain.
        EXPECT_EQ(std::string(e.what()).rfind("RemoteConfigBinding currently doesn't support std::vector<int", 0), 0u)
            << e.what();
    }
    EXPECT_EQ(manager().Bindings().count("early"), 1u) << "bindings made before it stay";
    EXPECT_TRUE(service().Defaults().empty()) << "SetDefaults skipped";
}

TEST_F(BindingFixture, ABindingOutlivingItsComponentWritesNothing) {
    engine::GameObject* object = engine::GameObject::Create("Tuning");
    object->AddComponent<Tuning>();
    manager().RegisterRemoteConfigValuesInScene(ActiveScene());
    // The binding for lives stays registered while its object goes. The update comes before the
    // fetch, so the component is gone by the time a value arrives.
    engine::Destroy(object);
    world.Step();
    manager().FetchAsyncAndActivateFetched([](bool) {});
    service().CompleteFetches({{"lives", "4"}});
    Deliver();  // would write into freed memory without the liveness check (ASan)
    SUCCEED();
}

}  // namespace
