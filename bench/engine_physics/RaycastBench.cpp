// A Raycast among 2,000 sphere colliders, the size of a busy palette scene (goal: median <= 50 us).
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"

namespace {

constexpr int kColliders = 2000;

// Spheres scattered over a 20 x 20 patch of the playfield; half of them under one parent, the
// way ink blobs hang under their ink set, so parent transforms are part of the cost.
void Scatter(engine::GameObject* parent, int count, std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-10.0f, 10.0f);
    std::uniform_int_distribution<int> layer(8, 11);
    for (int i = 0; i < count; ++i) {
        auto* g = engine::GameObject::Create("blob", parent ? &parent->transform() : nullptr);
        g->SetLayer(layer(rng));
        g->transform().SetLocalPosition({pos(rng), 0.0f, pos(rng)});
        g->transform().SetLocalScale({1.0f, 0.3f, 1.0f});
        g->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    }
}

void BM_RaycastAmongSpheres(benchmark::State& state) {
    engine::testing::World world;
    std::mt19937 rng(7);
    Scatter(nullptr, kColliders / 2, rng);
    auto* inks = engine::GameObject::Create("inks");
    inks->transform().SetLocalPosition({0.5f, 0.0f, -0.5f});
    Scatter(inks, kColliders / 2, rng);

    std::uniform_real_distribution<float> aim(-10.0f, 10.0f);
    std::vector<engine::Ray> rays;
    for (int i = 0; i < 256; ++i)
        rays.emplace_back(engine::Vector3{aim(rng), 10.0f, aim(rng)}, engine::Vector3{0, -1, 0});
    const int mask = static_cast<int>(state.range(0));
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        auto hit = engine::Physics::Raycast(rays[next++ & 255], 100.0f, mask);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
// All layers, and the ink layer alone (the game's mask: layer 9).
BENCHMARK(BM_RaycastAmongSpheres)
    ->Arg(engine::Physics::AllLayers)
    ->Arg(1 << 9)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

}  // namespace
