#include <benchmark/benchmark.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

namespace {

// A typical game component: reads time and moves its object a little each frame.
struct Mover : engine::Component {
    float speed = 1.0f;
    void Update() override {
        auto p = transform().localPosition();
        p.x += speed * engine::Time::deltaTime();
        if (p.x > 10.0f) p.x = -10.0f;
        transform().SetLocalPosition(p);
    }
};

void BM_FrameWith2000UpdatingObjects(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::testing::World world({1080, 1920, false});
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::Create("obj");
        go->AddComponent<Mover>()->speed = 0.5f + static_cast<float>(i % 7);
    }
    world.Step(2);  // past Start
    for (auto _ : state) {
        world.Step(1, 1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWith2000UpdatingObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Systems ask for the main camera many times a frame; the answer must not cost a walk of the scene.
void BM_CameraMainAmongObjects(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::testing::World world({1080, 1920, false});
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("obj")->AddComponent<Mover>();
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    world.Step();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::main());
}
BENCHMARK(BM_CameraMainAmongObjects)->Arg(10)->Arg(2000)->Unit(benchmark::kNanosecond);

}  // namespace
