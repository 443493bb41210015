// Hot paths of painting: one stamp, a long stroke, one mixing step on a crowded palette, and a
// whole headless frame while the finger paints.
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/image/Texture2D.h"
#include "engine/random/Random.h"
#include "engine/testing/World.h"
#include "game/painting/Inks.h"
#include "game/painting/PaletteMixer.h"
#include "game/painting/Player.h"
#include "game/picture/ColorChecker.h"
#include "game/scene/Playfield.h"
#include "paint/PaintCanvas.h"

namespace {

using engine::Vector2;
using engine::Vector3;

paint::Brush RedBrush() {
    paint::Brush b;  // default scale
    b.color = engine::Color{1, 0, 0, 1};
    return b;
}

paint::PaintCanvas* MakeCanvas() {
    auto* g = engine::GameObject::Create("Canvas");
    return g->AddComponent<paint::PaintCanvas>();
}

void BM_OneStamp(benchmark::State& state) {
    engine::testing::World world;
    paint::PaintCanvas* canvas = MakeCanvas();
    const paint::Brush brush = RedBrush();
    float u = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas->PaintAt(brush, {u, 0.5f}));
        u = u > 0.9f ? 0.1f : u + 0.01f;
    }
}
BENCHMARK(BM_OneStamp);

void BM_Stroke1000Stamps(benchmark::State& state) {
    engine::testing::World world;
    paint::PaintCanvas* canvas = MakeCanvas();
    const paint::Brush brush = RedBrush();
    for (auto _ : state) {
        // A zig-zag of 1,000 stamps, 12.5 px apart, as a long stroke lays them.
        for (int i = 0; i < 1000; ++i) {
            const float t = static_cast<float>(i) * 12.5f / 512.0f;
            const float row = std::floor(t);
            const float u = static_cast<int>(row) % 2 == 0 ? t - row : 1.0f - (t - row);
            benchmark::DoNotOptimize(canvas->PaintAt(brush, {u, std::fmod(row * 0.03f, 1.0f)}));
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Stroke1000Stamps)->Unit(benchmark::kMicrosecond);

// The playfield with 2,000 trail copies spread over the palette, and a mixer holding red.
struct CrowdedPalette {
    engine::testing::World world;
    Playfield field;
    PaletteMixer mixer;
    engine::Ray onRed;
    CrowdedPalette() {
        engine::Random::InitState(3);
        PlayfieldDef def;
        def.loadArt = false;
        field = BuildPlayfield(def);
        world.Step();
        engine::GameObject* red = field.inks->redObj.get();
        for (int i = 0; i < 2000; ++i) {
            engine::GameObject* copy = engine::Instantiate(red, &field.inks->gameObject()->transform());
            copy->SetTag(Player::CloneTag);
            copy->transform().SetPosition(
                {engine::Random::Range(-3.8f, 3.8f), 0.1f, engine::Random::Range(-7.0f, -3.2f)});
            Inks::SetHeight(*copy, 0.1f);
        }
        const Vector3 r = field.camera->WorldToScreenPoint(red->transform().position());
        onRed = field.camera->ScreenPointToRay({r.x, r.y, 0.0f});
        mixer.Press(onRed);
    }
};

void BM_MixingStep2000Blobs(benchmark::State& state) {
    CrowdedPalette p;
    const Vector3 s = p.field.camera->WorldToScreenPoint({0.0f, 0.0f, -5.0f});
    const engine::Ray ray = p.field.camera->ScreenPointToRay({s.x, s.y, 0.0f});
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.mixer.MixAt(ray));
        state.PauseTiming();
        // Keep the palette at 2,000 blobs: drop the step's copy and hold red again.
        engine::Destroy(p.mixer.trail().back().get());
        p.world.Step();
        p.mixer.Press(p.onRed);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MixingStep2000Blobs)->Unit(benchmark::kMicrosecond);

void BM_FramePaintingHeadless(benchmark::State& state) {
    engine::testing::World world;
    world.engine().SetRenderingEnabled(false);
    PlayfieldDef def;
    def.loadArt = false;
    Playfield field = BuildPlayfield(def);
    // A scored picture, so the half-second snapshots do their real work.
    engine::Image picture(512, 512, engine::Color32{0, 0, 0, 0});
    for (int y = 96; y < 416; ++y)
        for (int x = 96; x < 416; ++x) picture.SetPixel32(x, y, engine::Color32{255, 128, 128, 255});
    ColorChecker::Instance()->SetAnswer(engine::Texture2D(picture));
    world.Step();

    const Vector3 red = field.camera->WorldToScreenPoint(field.inks->redObj->transform().position());
    world.Tap({red.x - 12.0f, red.y});
    const Vector3 c = field.camera->WorldToScreenPoint(playfield::CanvasCenter);
    const Vector2 finger{c.x, c.y - field.player->paintLift()};
    world.Press(finger);
    world.Step(12);
    float phase = 0.0f;
    const auto revisionBefore = field.canvas->liveTexture()->revision();
    for (auto _ : state) {
        // About 25 px of finger travel per frame: two stamps, the pace of a brisk stroke.
        phase += 0.1f;
        world.Move(finger + Vector2{250.0f * std::sin(phase), 180.0f * std::sin(phase * 0.7f)});
        world.Step();
    }
    // Each stamp bumps the live texture's revision: shows the frames really painted.
    state.counters["stamps_per_frame"] = static_cast<double>(field.canvas->liveTexture()->revision() - revisionBefore) /
                                         static_cast<double>(state.iterations());
}
BENCHMARK(BM_FramePaintingHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
