// A 1080 x 1920 software frame of 300 sprites and 40 texts, drawn through SdlRenderer and as the
// same draw calls issued straight to SDL, so the cost of our layer shows as a ratio.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/HeadlessSurface.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSession.h"
#include "engine/sdl/SdlText.h"
#include "engine/sdl/TextureCache.h"
#include "engine/sdl/WorldDrawList.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIElements.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIText.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920, kSprites = 300, kTexts = 40;

std::shared_ptr<engine::Sprite> Sprite(int seed) {
    engine::Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
            img.SetPixel32(x, y,
                           {static_cast<std::uint8_t>(seed * 40), static_cast<std::uint8_t>(255 - seed * 30), 128,
                            static_cast<std::uint8_t>(d < 1 ? 255 : 0)});
        }
    auto tex = std::make_shared<engine::Texture2D>(img);
    tex->Apply();
    return engine::Sprite::Create(tex, {0, 0, 64, 64}, {0.5f, 0.5f}, 64.0f);
}

// The scene, the renderer, and the same frame as raw SDL calls prepared from it.
struct Bench {
    engine::SdlSession session{engine::SdlSession::Mode::Headless};
    engine::HeadlessSurface surface{kWidth, kHeight};
    engine::testing::World world{{kWidth, kHeight, false}};
    engine::SdlRenderer renderer{surface.renderer()};

    struct Quad {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    struct Line {
        SDL_Texture* texture;
        SDL_Rect dst;
    };
    std::vector<Quad> quads;
    std::vector<Line> lines;

    Bench() {
        engine::Log::SetEcho(false);
        world.engine().SetRenderer(&renderer);
        auto* camGo = engine::GameObject::Create("cam");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition({0, 10, 0});
        camGo->transform().SetEulerAngles({90, 0, 0});
        auto* cam = camGo->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 8.0f;
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        for (int i = 0; i < 6; ++i) sprites.push_back(Sprite(i));
        for (int i = 0; i < kSprites; ++i) {
            auto* go = engine::GameObject::Create("s");
            go->transform().SetPosition(
                {-4.0f + static_cast<float>(i % 15) * 0.6f, 0, -7.0f + static_cast<float>(i / 15) * 0.7f});
            auto* sr = go->AddComponent<engine::SpriteRenderer>();
            sr->sprite = sprites[static_cast<std::size_t>(i % 6)];
            sr->sortingOrder = i % 3;
        }
        auto* root = engine::CreateCanvas()->GetComponent<engine::RectTransform>();
        for (int i = 0; i < kTexts; ++i) {
            auto* rt = engine::CreateUIObject("t", root);
            engine::Place(rt, {0, 0}, {540, 60.0f + static_cast<float>(i) * 45.0f}, {1000, 44});
            auto* t = rt->gameObject()->AddComponent<engine::UIText>();
            t->SetText("Stage " + std::to_string(i + 1) + " 残念！ 差太多了...");
            t->SetFontSize(36);
            t->SetAlignment(engine::TextAnchor::MiddleCenter);
        }
        world.Step(2);  // warms the texture, glyph and layout caches
        PrepareDirect(*cam);
    }

    void PrepareDirect(const engine::Camera& cam) {
        for (const engine::WorldDrawItem& item : engine::CollectWorldDrawItems(cam)) {
            Quad q{renderer.textures().Get(*item.texture, item.keepAlive), {}, item.indices};
            for (std::size_t i = 0; i < item.positions.size(); ++i)
                q.vertices.push_back({{item.positions[i].x, kHeight - item.positions[i].y},
                                      {255, 255, 255, 255},
                                      {item.uvs[i].x, item.uvs[i].y}});
            quads.push_back(std::move(q));
        }
        std::vector<engine::UIElement> elements;
        for (engine::Canvas* c : engine::Canvas::InDrawOrder()) engine::CollectElements(*c, elements);
        for (const engine::UIElement& e : elements) {
            const auto& t = static_cast<const engine::UIText&>(*e.graphic);
            float px = t.fontSize() * e.scale;
            auto layout = engine::LayoutText(t.text(), px, e.screenRect.width, t.wrap(), renderer.text());
            for (std::size_t i = 0; i < layout.lines.size(); ++i) {
                int w = 0, h = 0;
                SDL_Texture* tex = renderer.text().LineTexture(layout.lines[i].text, px, &w, &h);
                engine::Vector2 o = engine::LineOrigin(layout, i, e.screenRect, t.alignment());
                lines.push_back(
                    {tex, {static_cast<int>(std::lround(o.x)), static_cast<int>(std::lround(kHeight - o.y)), w, h}});
            }
        }
    }

    void OurFrame() {
        renderer.Render(world.engine());
        SDL_RenderFlush(surface.renderer());
    }

    void DirectFrame() {
        SDL_Renderer* r = surface.renderer();
        SDL_RenderSetViewport(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_Rect all{0, 0, kWidth, kHeight};
        SDL_RenderSetViewport(r, &all);
        SDL_SetRenderDrawColor(r, 48, 77, 120, 255);
        SDL_RenderFillRect(r, &all);
        for (const Quad& q : quads)
            SDL_RenderGeometry(r, q.texture, q.vertices.data(), static_cast<int>(q.vertices.size()), q.indices.data(),
                               static_cast<int>(q.indices.size()));
        for (const Line& l : lines) {
            SDL_SetTextureColorMod(l.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(l.texture, 255);
            SDL_RenderCopy(r, l.texture, nullptr, &l.dst);
        }
        SDL_RenderFlush(r);
    }
};

Bench& Shared() {
    static Bench b;
    return b;
}

void BM_FrameThroughSdlRenderer(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.OurFrame();
    state.counters["sprites"] = kSprites;
    state.counters["texts"] = kTexts;
}
BENCHMARK(BM_FrameThroughSdlRenderer)->Unit(benchmark::kMillisecond);

void BM_SameDrawCallsStraightToSdl(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.DirectFrame();
}
BENCHMARK(BM_SameDrawCallsStraightToSdl)->Unit(benchmark::kMillisecond);

// Both paths interleaved in one run, so machine noise hits them alike; reports both medians (ms)
// and their ratio (goal: at most 1.2).
void BM_RendererOverheadRatio(benchmark::State& state) {
    Bench& b = Shared();
    std::vector<double> ours, direct;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        b.OurFrame();
        auto t1 = Clock::now();
        b.DirectFrame();
        auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        direct.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    double mo = median(ours), md = median(direct);
    state.counters["ours_median_ms"] = mo;
    state.counters["sdl_median_ms"] = md;
    state.counters["ratio"] = md > 0 ? mo / md : 0;
}
BENCHMARK(BM_RendererOverheadRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
