// The game's painting screen at 1080 x 1920 on the software renderer: the shipped Main scene mid-
// painting (background, easel, canvas with strokes, overlays, palette with ink, UI), drawn through
// SdlRenderer and as the fastest drawing of the same picture straight to SDL: one copy for every
// screen-aligned quad (a mirrored quad from a texture mirrored once beforehand, as a mirrored
// copy is many times slower), opaque fills and copies without blending where nothing shows
// through, triangles only for the ink discs. Their ratio is our layer's cost.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/image/Texture.h"
#include "engine/sdl/HeadlessSurface.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSession.h"
#include "engine/sdl/SdlText.h"
#include "engine/sdl/TextureCache.h"
#include "engine/sdl/WorldDrawList.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIElements.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/level/Game.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"
#include "game/scene/MainScene.h"
#include "game/scene/Playfield.h"

namespace {

// The surface and the world are both built at this size, and kHeight also turns the engine's y-up
// screen positions into SDL's y-down ones, so these must stay in step.
constexpr int kWidth = 1080, kHeight = 1920;

// Clamping first keeps a tinted colour above 1 from wrapping around in the byte; 0.5 gives 127.5,
// which rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// One SDL call of the direct frame, prepared from the scene before timing.
struct Call {
    // The kind decides which fields count: Copy uses texture, src and dst, Fill uses dst and
    // color, Triangles uses vertices and indices with the colour inside each vertex.
    enum class Kind {
        Copy,
        Fill,
        Triangles
    } kind = Kind::Copy;
    // Borrowed from the texture cache, the text renderer or Bench::mirrored, so it must outlive
    // the call list. Null for fills and for untextured triangles.
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{255, 255, 255, 255};
    SDL_Rect src{};
    SDL_FRect dst{};
    // Matters during preparation: AddWorldItem reads it to decide on Premirror. DirectFrame uses
    // SDL_RenderCopyF, which takes no flip.
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// The rectangle (y down) and texel rectangle a screen-aligned quad covers, with its mirroring.
Call CopyOf(const std::vector<engine::Vector2>& pos, const std::vector<engine::Vector2>& uv,
            const engine::TextureCache::Uploaded& up, SDL_Color color, bool opaque) {
    // Expects pos and uv to be non-empty and to run in parallel. Only the bounding box of pos
    // survives, so the quad must not be rotated.
    Call c;
    c.texture = up.texture;
    c.color = color;
    // Both conditions are needed: a fully opaque texture drawn with alpha 128 still lets the
    // background through and has to blend.
    c.blend = opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    std::size_t left = 0, top = 0;
    float x0 = pos[0].x, x1 = x0, y0 = pos[0].y, y1 = y0;
    for (std::size_t i = 0; i < pos.size(); ++i) {
        x0 = std::min(x0, pos[i].x), x1 = std::max(x1, pos[i].x);
        y0 = std::min(y0, pos[i].y), y1 = std::max(y1, pos[i].y);
    }
    // Exact float comparison works here because x0 and y1 are copies of values in pos. Either
    // corner on an edge will do, as both share the same u or v. The top is y1, the largest y,
    // because y still points up.
    for (std::size_t i = 0; i < pos.size(); ++i) {
        if (pos[i].x == x0) left = i;
        if (pos[i].y == y1) top = i;
    }
    float u0 = uv[0].x, u1 = u0, v0 = uv[0].y, v1 = v0;
    for (const auto& t : uv)
        u0 = std::min(u0, t.x), u1 = std::max(u1, t.x), v0 = std::min(v0, t.y), v1 = std::max(v1, t.y);
    // SDL wants the top edge measured from above: a quad from y 1720 to 1820 gets dst.y = 1920 -
    // 1820 = 100 and height 100.
    c.dst = {x0, kHeight - y1, x1 - x0, y1 - y0};
    // v also points up while texture rows run down, so the top row comes from v1: v from 0.5 to 1
    // on a texture 64 high gives src.y = 0 and src.h = 32.
    c.src = {static_cast<int>(std::lround(u0 * up.width)), static_cast<int>(std::lround((1 - v1) * up.height)),
             static_cast<int>(std::lround((u1 - u0) * up.width)), static_cast<int>(std::lround((v1 - v0) * up.height))};
    // src and dst are plain minimum and size, so they lose the mirroring. It is recovered from the
    // corners: an unmirrored quad has u0 at its left edge and v1 at its top.
    int flip = SDL_FLIP_NONE;
    if (uv[left].x > u0) flip |= SDL_FLIP_HORIZONTAL;  // the left edge shows the texture's right
    if (uv[top].y < v1) flip |= SDL_FLIP_VERTICAL;     // the top edge shows the texture's bottom
    c.flip = static_cast<SDL_RendererFlip>(flip);
    return c;
}

// Looks at each fourth byte, the alpha. One translucent texel anywhere makes the answer false,
// even if the quad shows another part of the texture. The scan is slow but runs during
// preparation, off the clock.
bool Opaque(const engine::Texture& t) {
    const auto& b = t.pixels().bytes();
    for (std::size_t i = 3; i < b.size(); i += 4)
        if (b[i] != 255) return false;
    return true;
}

// The scene, the renderer, and the same frame as the fewest and cheapest SDL calls.
struct Bench {
    // Members are built in this order and destroyed in reverse: SDL must be up before the surface,
    // and the surface's SDL renderer must exist before SdlRenderer is given it.
    engine::SdlSession session{engine::SdlSession::Mode::Headless};
    engine::HeadlessSurface surface{kWidth, kHeight};
    engine::testing::World world{{kWidth, kHeight, false}};
    engine::SdlRenderer renderer{surface.renderer()};
    // Kept back to front, since there is no depth test: a later call covers an earlier one. Filled
    // once by PrepareDirect and then replayed unchanged by each DirectFrame.
    std::vector<Call> calls;
    std::vector<SDL_Texture*> mirrored;  // owned
    // Stays black if the scene has no main camera.
    SDL_Color clear{};

    Bench() {
        engine::Log::SetEcho(false);
        engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
        MainScene::Register(MainSceneAssets::Shipped());
        world.engine().LoadSceneImmediately(Game::SceneName);
        world.Step(30);  // past the start delay; the cover is down
        Game::Instance()->GameStart();
        world.Step(120);  // the title has gone
        PaintAFewStrokes();
        world.engine().SetRenderer(&renderer);
        world.Step(2);  // uploads and glyphs made
        // Has to come last: the calls are a snapshot of the scene as it stands. The benchmarks
        // never step the world afterwards, which keeps both paths drawing the same picture.
        PrepareDirect();
    }

    // Red ink picked up, a stroke across the canvas, blobs left on the palette.
    void PaintAFewStrokes() {
        engine::Camera* cam = engine::Camera::main();
        auto* inks = engine::FindObjectOfType<Inks>();
        auto* player = engine::FindObjectOfType<Player>();
        // Without these objects the strokes are left out and the benchmark goes on with an
        // unpainted canvas.
        if (!cam || !inks || !player) return;
        const engine::Vector3 red = cam->WorldToScreenPoint(inks->redObj->transform().position());
        world.Tap({red.x - 12.0f, red.y});
        world.Step(5);
        const engine::Vector3 c = cam->WorldToScreenPoint(playfield::CanvasCenter);
        // The finger is held paintLift below the canvas centre, so that the paint, laid that much
        // above it, starts at the centre.
        const engine::Vector2 finger{c.x, c.y - player->paintLift()};
        world.Press(finger);
        for (int i = 0; i < 40; ++i) {
            // Phase runs from 0 to 5.85, almost one full sine turn sideways, while the slower
            // vertical sine bends the path into an open curve. At i = 10 the finger is about 249
            // px right of and 156 px above its start.
            const float phase = static_cast<float>(i) * 0.15f;
            world.Move(finger + engine::Vector2{250.0f * std::sin(phase), 180.0f * std::sin(phase * 0.7f)});
            world.Step();
        }
        world.Release(finger);
        world.Step(10);
    }

    void PrepareDirect() {
        engine::Camera* cam = engine::Camera::main();
        if (cam)
            clear = {Byte(cam->backgroundColor.r), Byte(cam->backgroundColor.g), Byte(cam->backgroundColor.b), 255};
        // Appends the elements of one group of canvases in draw order: those with a negative
        // sorting order when backdrop is true, the others when it is false.
        auto canvases = [&](bool backdrop) {
            std::vector<engine::UIElement> elements;
            for (engine::Canvas* canvas : engine::Canvas::InDrawOrder())
                if ((canvas->sortingOrder() < 0) == backdrop) engine::CollectElements(*canvas, elements);
            for (const engine::UIElement& e : elements) AddElement(e);
        };
        // The order of these three steps is the layering: backdrop canvases, then the world, then
        // the remaining canvases on top.
        canvases(true);
        if (cam)
            for (const engine::WorldDrawItem& item : engine::CollectWorldDrawItems(*cam)) AddWorldItem(item);
        canvases(false);
    }

    void AddWorldItem(const engine::WorldDrawItem& item) {
        SDL_Color color{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
        // Taken from the renderer's own cache, so both paths draw from the same uploads and the
        // direct path pays for none while timed.
        const engine::TextureCache::Uploaded* up =
            item.texture ? renderer.textures().Get(*item.texture, item.keepAlive) : nullptr;
        // Four corners are taken to mean a screen-aligned quad, which one copy can draw. Other
        // shapes, and items without an uploaded texture, become triangles.
        if (up && item.positions.size() == 4) {
            Call c = CopyOf(item.positions, item.uvs, *up, color, Opaque(*item.texture));
            // Must happen before the push, which stores a copy of c.
            if (c.flip != SDL_FLIP_NONE) Premirror(c, *item.texture);
            calls.push_back(c);
            return;
        }
        Call t;
        t.kind = Call::Kind::Triangles;
        t.texture = up ? up->texture : nullptr;
        // Both y and v are turned over here, for the same reason as in CopyOf.
        for (std::size_t i = 0; i < item.positions.size(); ++i)
            t.vertices.push_back(
                {{item.positions[i].x, kHeight - item.positions[i].y}, color, {item.uvs[i].x, 1 - item.uvs[i].y}});
        t.indices = item.indices;
        calls.push_back(std::move(t));
    }

    // Points the copy at a texture holding the image mirrored as the quad shows it.
    void Premirror(Call& c, const engine::Texture& t) {
        const engine::Image& img = t.pixels();
        const int w = img.width(), h = img.height();
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // SDL rows run top first; the image's bottom first.
                const int sx = c.flip & SDL_FLIP_HORIZONTAL ? w - 1 - x : x;
                // A vertical flip and the bottom-first row order cancel out. With h = 4, output
                // row 0 reads image row 0 when flipped and row 3 when not.
                const int sy = c.flip & SDL_FLIP_VERTICAL ? y : h - 1 - y;
                const engine::Color32 p = img.GetPixel32(sx, sy);
                std::uint8_t* d = rows.data() + (static_cast<std::size_t>(y) * w + x) * 4;
                d[0] = p.r, d[1] = p.g, d[2] = p.b, d[3] = p.a;
            }
        // RGBA32 means the bytes lie in memory as r, g, b, a on any machine, matching how the rows
        // were filled.
        SDL_Texture* m = SDL_CreateTexture(surface.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(m, nullptr, rows.data(), w * 4);
        mirrored.push_back(m);
        c.texture = m;
        // The wanted texels have moved to the other side: with w = 512, a source at x = 100, 50
        // wide, is now found at 512 - 150 = 362.
        if (c.flip & SDL_FLIP_HORIZONTAL) c.src.x = w - (c.src.x + c.src.w);
        if (c.flip & SDL_FLIP_VERTICAL) c.src.y = h - (c.src.y + c.src.h);
        // The texture now carries the mirroring, so leaving the flag set would describe it twice.
        c.flip = SDL_FLIP_NONE;
    }

    // This body runs before the members are destroyed, so the surface's SDL renderer, which the
    // textures belong to, is still there.
    ~Bench() {
        for (SDL_Texture* t : mirrored) SDL_DestroyTexture(t);
    }

    void AddElement(const engine::UIElement& e) {
        if (e.alpha <= 0.0f || e.screenRect.width <= 0.0f || e.screenRect.height <= 0.0f) return;
        // Anything that is not an Image is cast to UIText below, so a new kind of graphic needs
        // its own branch before that cast.
        if (e.graphic->kind() == engine::Graphic::Kind::Image) {
            const auto& image = static_cast<const engine::UIImage&>(*e.graphic);
            engine::Color c = image.color() * image.tint();
            SDL_Color color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * e.alpha)};
            std::vector<engine::UIVertex> mesh;
            std::vector<int> idx;
            engine::BuildImageMesh(image.DrawRect(e.screenRect), image.UvRect(), image.type(), image.fill(), mesh, idx);
            if (mesh.size() != 4) return;  // the game's painting screen has no radial fills
            std::vector<engine::Vector2> pos, uv;
            for (const auto& m : mesh) pos.push_back(m.position), uv.push_back(m.uv);
            const auto& sprite = image.sprite();
            // A sprite whose texture has no upload draws nothing; it does not fall through to the
            // plain fill below.
            if (sprite && sprite->texture()) {
                if (const auto* up = renderer.textures().Get(*sprite->texture(), sprite->texture()))
                    calls.push_back(CopyOf(pos, uv, *up, color, Opaque(*sprite->texture())));
                return;
            }
            // A fill has no texture; the 1 x 1 size is there just so CopyOf can work out dst. The
            // resulting src is never read.
            Call f = CopyOf(pos, uv, {nullptr, 1, 1, true}, color, true);
            f.kind = Call::Kind::Fill;
            f.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            calls.push_back(std::move(f));
            return;
        }
        const auto& t = static_cast<const engine::UIText&>(*e.graphic);
        const float px = t.fontSize() * e.scale;
        if (t.text().empty() || px < 1.0f) return;
        engine::Color c = t.color() * t.tint();
        SDL_Color color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * e.alpha)};
        // Measured with the same text object that makes the line textures below, so lines break
        // where those textures expect.
        auto layout = engine::LayoutText(t.text(), px, e.screenRect.width, t.wrap(), renderer.text(), t.lineSpacing());
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            int w = 0, h = 0;
            Call l;
            l.texture = renderer.text().LineTexture(layout.lines[i].text, px, &w, &h);
            // Skipping a line leaves i counting, so the lines after it keep their places.
            if (!l.texture) continue;
            const engine::Vector2 o = engine::LineOrigin(layout, i, e.screenRect, t.alignment());
            l.color = color;
            l.src = {0, 0, w, h};
            // Whole-pixel positions at the texture's own size keep this a one-to-one copy without
            // scaling. For o.y = 1800.4 the top is 119.6, rounded to 120.
            l.dst = {std::round(o.x), std::round(kHeight - o.y), static_cast<float>(w), static_cast<float>(h)};
            calls.push_back(std::move(l));
        }
    }

    // SDL queues draw commands, so the flush makes the drawing happen inside the timed span.
    // DirectFrame ends the same way to keep the comparison fair.
    void OurFrame() {
        renderer.Render(world.engine());
        SDL_RenderFlush(surface.renderer());
    }

    void DirectFrame() {
        SDL_Renderer* r = surface.renderer();
        // Both paths share one SDL renderer, so a viewport or clip left over from OurFrame is
        // cleared before drawing.
        SDL_RenderSetViewport(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(r);
        for (const Call& c : calls) {
            switch (c.kind) {
                case Call::Kind::Copy:
                    // Colour, alpha and blend mode are stored in the texture, which other calls
                    // and SdlRenderer also use, so they are set anew before each copy.
                    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                    SDL_SetTextureAlphaMod(c.texture, c.color.a);
                    SDL_SetTextureBlendMode(c.texture, c.blend);
                    SDL_RenderCopyF(r, c.texture, &c.src, &c.dst);
                    break;
                case Call::Kind::Fill:
                    SDL_SetRenderDrawBlendMode(r, c.blend);
                    SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                    SDL_RenderFillRectF(r, &c.dst);
                    break;
                case Call::Kind::Triangles:
                    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                    SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                                       c.indices.data(), static_cast<int>(c.indices.size()));
                    break;
            }
        }
        SDL_RenderFlush(r);
    }
};

// Built on first use and shared by the three benchmarks, which also call their functions several
// times to settle the iteration count. The costly scene set-up thus runs once, before any timed
// loop.
Bench& Shared() {
    static Bench b;
    return b;
}

void BM_GameFrameThroughSdlRenderer(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.OurFrame();
    // These two counters describe the last frame drawn; set them beside "calls" of the direct
    // benchmark to see how the two paths differ in work.
    state.counters["copies"] = b.renderer.lastFrame().copies;
    state.counters["triangle_meshes"] = b.renderer.lastFrame().geometries;
}
BENCHMARK(BM_GameFrameThroughSdlRenderer)->Unit(benchmark::kMillisecond);

void BM_GameFrameFastestStraightToSdl(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.DirectFrame();
    state.counters["calls"] = static_cast<double>(b.calls.size());
}
BENCHMARK(BM_GameFrameFastestStraightToSdl)->Unit(benchmark::kMillisecond);

// Both paths interleaved in one run, so machine noise hits them alike; reports both medians (ms)
// and their ratio (goal: at most 1.2).
void BM_RendererOverheadRatio(benchmark::State& state) {
    Bench& b = Shared();
    std::vector<double> ours, direct;
    using Clock = std::chrono::steady_clock;
    // The time the library reports for this benchmark covers both frames together; the figures to
    // read are the counters below.
    for (auto _ : state) {
        auto t0 = Clock::now();
        b.OurFrame();
        auto t1 = Clock::now();
        b.DirectFrame();
        auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        direct.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    // Takes a copy because nth_element reorders it. An even count gives the upper middle value:
    // {4, 1, 3, 2} yields 3. The list must not be empty, which holds after at least one iteration.
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    double mo = median(ours), md = median(direct);
    state.counters["ours_median_ms"] = mo;
    state.counters["sdl_median_ms"] = md;
    // Medians of 12 ms and 10 ms give 1.2, right at the goal; 0 stands for no measurable direct
    // time.
    state.counters["ratio"] = md > 0 ? mo / md : 0;
}
// Three seconds gather enough pairs for a few disturbed frames to leave the medians alone.
BENCHMARK(BM_RendererOverheadRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
