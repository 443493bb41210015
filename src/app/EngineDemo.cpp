/*
 * Two components drive the demo scene: one turns its object and counts its updates, the other
 * starts a timed routine that toggles a lamp and counts the switches. The report reads both
 * counters after the last step, while the world still exists.
 */
#include "app/EngineDemo.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

namespace app {

namespace {
struct Spinner : engine::Component {
    int updates = 0;
    void Update() override {
        ++updates;
        // The angle comes from the total time, not from a sum of steps: at 2 s it is 180.
        transform().SetLocalEulerAngles({0, engine::Time::time() * 90.0f, 0});
    }
};

// Loops for ever, so target and blinks must stay valid as long as it can resume.
engine::Routine Blink(engine::GameObject* target, int* blinks) {
    for (;;) {
        co_await engine::Seconds{0.5f};
        target->SetActive(!target->activeSelf());
        ++*blinks;
    }
}

struct Blinker : engine::Component {
    engine::GameObject* target = nullptr;
    int blinks = 0;
    void Start() override { StartRoutine(Blink(target, &blinks)); }
};
}  // namespace

std::string RunEngineDemo(int frames) {
    engine::testing::World world({1080, 1920, false});
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 5; ++i) spinners.push_back(engine::GameObject::Create("spinner")->AddComponent<Spinner>());
    auto* lamp = engine::GameObject::Create("lamp");
    auto* blinker = engine::GameObject::Create("switch")->AddComponent<Blinker>();
    // Start passes this pointer to Blink by value, so it must be set before Start runs.
    blinker->target = lamp;
    world.Step(frames);
    std::ostringstream out;
    out << "engine demo: ran " << frames << " frames (" << engine::Time::time() << " s of game time) with "
        << spinners.size() << " spinning objects (" << spinners.front()->updates << " updates each) and a lamp that "
        << "a timed routine switched " << blinker->blinks << " times.";
    return out.str();
}

}  // namespace app
