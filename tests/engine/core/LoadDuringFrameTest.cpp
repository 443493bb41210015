// LoadSceneImmediately asked for while the engine is busy (a frame, a scene build): the running
// pass still holds the current scene's objects, so the load waits for the end of the frame.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"

namespace {

using Journal = std::vector<std::string>;

enum class From {
    FixedUpdate,
    Update,
    LateUpdate,
    Routine,
    EndOfFrameRoutine,
    ButtonClick
};

std::string ActiveSceneName() { return engine::SceneManager::GetActiveScene()->name(); }

// Asks for the "Second" scene at once from the hook its case names, once armed, and then goes on
// using itself, as any caller does after a call returns.
class Loader : public engine::Component {
public:
    Loader(From from, const bool* armed, Journal* journal) : from_(from), armed_(armed), journal_(journal) {}

    void Start() override {
        if (from_ == From::Routine) StartRoutine(EveryFrame());
        if (from_ == From::EndOfFrameRoutine) StartRoutine(EveryEndOfFrame());
    }
    void FixedUpdate() override {
        if (from_ == From::FixedUpdate && *armed_) LoadNow();
    }
    void Update() override {
        if (from_ == From::Update && *armed_) LoadNow();
    }
    void LateUpdate() override {
        if (from_ == From::LateUpdate && *armed_) LoadNow();
    }

    void LoadNow() {
        if (loaded_) return;
        loaded_ = true;
        engine::Engine::Current()->LoadSceneImmediately("Second");
        // Reads of this object: freed memory if the call had torn the scene down.
        journal_->push_back(gameObject()->name() + " after the call in " + ActiveSceneName());
    }

private:
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame{};
            if (*armed_) LoadNow();
        }
    }
    engine::Routine EveryEndOfFrame() {
        for (;;) {
            co_await engine::EndOfFrame{};
            if (*armed_) LoadNow();
        }
    }

    From from_;
    const bool* armed_;
    Journal* journal_;
    bool loaded_ = false;
};

// Notes every pass it gets and the scene active then, so a test sees what the rest of a frame met.
class Bystander : public engine::Component {
public:
    explicit Bystander(Journal* journal) : journal_(journal) {}
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }

private:
    void Note(const char* hook) { journal_->push_back(gameObject()->name() + "." + hook + " in " + ActiveSceneName()); }
    Journal* journal_;
};

const std::vector<std::string> kBystanders = {"b1", "b2", "b3"};

// The bystanders' entries of the given passes of one frame, in the order the engine runs them.
Journal Passes(std::initializer_list<const char*> hooks) {
    Journal out;
    for (const char* hook : hooks)
        for (const std::string& b : kBystanders) out.push_back(b + "." + hook + " in First");
    return out;
}

class LoadDuringFrame : public ::testing::Test {
protected:
    LoadDuringFrame() {
        engine::SceneManager::RegisterScene("First", [this] { BuildFirst(); });
        engine::SceneManager::RegisterScene("Second", [this] {
            ++secondBuilds;
            engine::GameObject::Create("second");
        });
    }

    void BuildFirst() {
        // Created first, so every bystander runs after the loader in each pass.
        loader = engine::GameObject::Create("loader")->AddComponent<Loader>(from, &armed, &journal);
        if (from == From::ButtonClick) {
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            engine::RectTransform* button =
                engine::CreateUIObject("button", engine::CreateCanvas()->GetComponent<engine::RectTransform>());
            engine::Place(button, {0, 0}, kButtonCentre, {200, 200});
            button->gameObject()->AddComponent<engine::UIImage>();
            engine::Ref<Loader> l = loader;
            button->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([l] {
                if (l) l->LoadNow();
            });
        }
        for (const std::string& name : kBystanders) engine::GameObject::Create(name)->AddComponent<Bystander>(&journal);
    }

    static constexpr engine::Vector2 kButtonCentre{540, 960};
    static constexpr double kDt = 0.02;  // one fixed step per frame

    Journal journal;  // outlives the world, whose teardown still runs hooks
    bool armed = false;
    From from = From::Update;
    int secondBuilds = 0;
    engine::Ref<Loader> loader;
    engine::testing::World world;
};

TEST_F(LoadDuringFrame, WaitsForTheEndOfTheFrameWhateverPassAsks) {
    struct Case {
        const char* name;
        From from;
        Journal restOfFrame;  // what still runs in the frame after the loader's call returned
    };
    const std::vector<Case> cases = {
        {"FixedUpdate", From::FixedUpdate, Passes({"FixedUpdate", "Update", "LateUpdate"})},
        {"Update", From::Update, Passes({"Update", "LateUpdate"})},
        {"LateUpdate", From::LateUpdate, Passes({"LateUpdate"})},
        {"routine", From::Routine, Passes({"LateUpdate"})},
        {"end-of-frame routine", From::EndOfFrameRoutine, {}},
        {"button click", From::ButtonClick, Passes({"Update", "LateUpdate"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        from = c.from;
        armed = false;
        secondBuilds = 0;
        world.engine().LoadSceneImmediately("First");  // outside a frame: at once
        ASSERT_EQ(ActiveSceneName(), "First");
        world.Step(2, kDt);
        journal.clear();

        engine::LogCapture log(engine::LogLevel::Warning);
        armed = true;
        if (c.from == From::ButtonClick)
            world.Tap(kButtonCentre);
        else
            world.Step(1, kDt);

        auto call = std::find(journal.begin(), journal.end(), "loader after the call in First");
        ASSERT_NE(call, journal.end()) << "the caller goes on in the scene it was in";
        EXPECT_EQ(Journal(call + 1, journal.end()), c.restOfFrame);
        EXPECT_EQ(ActiveSceneName(), "Second") << "replaced at the end of that frame";
        EXPECT_EQ(secondBuilds, 1);
        EXPECT_FALSE(loader) << "the first scene's objects are gone";
        EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);
        EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 0);
        EXPECT_TRUE(log.Contains("LoadSceneImmediately")) << "the warning names the call";
        EXPECT_TRUE(log.Contains("'Second'"));
        world.Step(1, kDt);
        EXPECT_EQ(secondBuilds, 1) << "loaded once";
    }
}

// A scene builder that asks for another scene at once gets it at the next frame's end: the scene
// it is filling survives the call.
TEST_F(LoadDuringFrame, ABuilderAskingForAnotherSceneFinishesItsOwnFirst) {
    engine::SceneManager::RegisterScene("Chain", [] {
        engine::Ref<engine::GameObject> first = engine::GameObject::Create("chain");
        engine::Engine::Current()->LoadSceneImmediately("Second");
        EXPECT_TRUE(first) << "the scene being built is not torn down under its builder";
    });
    engine::LogCapture log(engine::LogLevel::Warning);
    world.engine().LoadSceneImmediately("Chain");
    EXPECT_EQ(ActiveSceneName(), "Chain");
    EXPECT_NE(engine::Find("chain"), nullptr);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);
    world.Step();
    EXPECT_EQ(ActiveSceneName(), "Second");
    EXPECT_EQ(secondBuilds, 1);
}

}  // namespace
