// Hot paths of painting: one stamp with its upload, a long stroke, one mixing step on a crowded
// palette, and a whole headless frame while the finger paints with the drawing of the canvas
// region it changed. Run with --benchmark_repetitions=N for medians.
#include <algorithm>
#include <cmath>
#include <memory>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/image/Texture2D.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdl/HeadlessSurface.h"
#include "engine/sdl/SdlSession.h"
#include "engine/sdl/TextureCache.h"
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

// The software renderer of a headless 1080 x 1920 game and its texture uploads.
struct Screen {
    engine::SdlSession session{engine::SdlSession::Mode::Headless};
    engine::HeadlessSurface surface{1080, 1920};
    engine::TextureCache textures{surface.renderer()};
};

// A stamp is on screen only once its pixels are uploaded: the upload (of the stamp's texels) counts.
void BM_OneStampUploaded(benchmark::State& state) {
    engine::testing::World world;
    Screen screen;
    paint::PaintCanvas* canvas = MakeCanvas();
    const paint::Brush brush = RedBrush();
    screen.textures.Get(*canvas->liveTexture(), canvas->liveTexture());
    float u = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas->PaintAt(brush, {u, 0.5f}));
        benchmark::DoNotOptimize(screen.textures.Get(*canvas->liveTexture(), canvas->liveTexture()));
        u = u > 0.9f ? 0.1f : u + 0.01f;
    }
}
BENCHMARK(BM_OneStampUploaded);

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

// The output pixels (y down) of the canvas texels in `part`: the canvas quad's corners projected.
SDL_FRect ScreenRectOf(const engine::Camera& cam, const paint::PaintCanvas& canvas, const engine::TexelRect& part) {
    const auto* mesh = canvas.GetComponent<engine::MeshRenderer>();
    const engine::Vector2 size = mesh ? mesh->size : engine::Vector2{1, 1};
    const auto n = static_cast<float>(paint::PaintCanvas::Size);
    const engine::Matrix4x4 m = canvas.transform().localToWorldMatrix();
    auto at = [&](float u, float v) {
        const Vector3 local{(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y};
        return cam.WorldToScreenPoint(m.MultiplyPoint3x4(local));
    };
    const Vector3 a = at(static_cast<float>(part.x) / n, static_cast<float>(part.y) / n);
    const Vector3 b = at(static_cast<float>(part.x + part.width) / n, static_cast<float>(part.y + part.height) / n);
    const float h = static_cast<float>(cam.pixelHeight());
    return {std::min(a.x, b.x), h - std::max(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y)};
}

// A painting frame as the player sees it: the frame's logic (touch, stamps, the half-second
// snapshots), then the canvas's changed texels uploaded and that region of it drawn again.
void BM_FramePaintingWithItsDrawing(benchmark::State& state) {
    engine::testing::World world{{1080, 1920, false}};
    Screen screen;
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
    const std::shared_ptr<engine::Texture2D>& live = field.canvas->liveTexture();
    // The canvas lies turned half around: its upload is mirrored both ways, as the renderer's is.
    constexpr int kHalfTurn = SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    screen.textures.Get(*live, live, 0.0, kHalfTurn);
    SDL_Renderer* r = screen.surface.renderer();
    float phase = 0.0f;
    std::uint64_t uploaded = live->revision();
    double pixels = 0.0;
    const auto revisionBefore = live->revision();
    for (auto _ : state) {
        // About 25 px of finger travel per frame: two stamps, the pace of a brisk stroke.
        phase += 0.1f;
        world.Move(finger + Vector2{250.0f * std::sin(phase), 180.0f * std::sin(phase * 0.7f)});
        world.Step();
        const std::optional<engine::TexelRect> changed = live->ChangedSince(uploaded);
        const engine::TexelRect part = changed ? *changed : engine::TexelRect{0, 0, live->width(), live->height()};
        const engine::TextureCache::Uploaded* up = screen.textures.Get(*live, live, 0.0, kHalfTurn);
        uploaded = live->revision();
        if (!up || part.empty()) continue;
        const SDL_Rect src{up->width - (part.x + part.width), part.y, part.width, part.height};
        const SDL_FRect dst = ScreenRectOf(*field.camera, *field.canvas, part);
        SDL_SetTextureBlendMode(up->texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(r, up->texture, &src, &dst);
        SDL_RenderFlush(r);
        pixels += static_cast<double>(dst.w * dst.h);
    }
    // Each stamp bumps the live texture's revision: shows the frames really painted.
    state.counters["stamps_per_frame"] =
        static_cast<double>(live->revision() - revisionBefore) / static_cast<double>(state.iterations());
    state.counters["drawn_px_per_frame"] = pixels / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FramePaintingWithItsDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
