#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/image/Texture.h"
#include "engine/math/Color.h"
#include "engine/sdl/AxisQuad.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlText.h"
#include "engine/sdl/TextureCache.h"
#include "engine/sdl/TriangleSplit.h"
#include "engine/sdl/WorldDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/TextGlyphs.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UIElements.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {

namespace {
constexpr std::uint64_t kKeepLayoutFrames = 120;
// Real seconds an upload may go undrawn before it is dropped: long enough for a panel that closes
// and opens again, short enough that the backgrounds and pictures of past levels leave.
constexpr double kKeepTextureSeconds = 5.0;

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer)),
      text_(std::make_unique<SdlText>(renderer, fontPath.empty() ? FontLocator::Find() : std::move(fontPath))) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // The engine may outlive this renderer: it must not keep measuring with a dead font.
    if (measuredEngine_ && Engine::Current() == measuredEngine_) SetTextMeasurer(nullptr);
}

void SdlRenderer::SetViewport(int x, int y, int w, int h) {
    vx_ = x;
    vy_ = y;
    vw_ = w;
    vh_ = h;
}

void SdlRenderer::Render(Engine& engine) {
    if (Engine::Current() == &engine) {
        SetTextMeasurer(text_.get());
        measuredEngine_ = &engine;
    }
    ++frame_;
    now_ = engine.time().realtimeSinceStartup;
    stats_ = {};
    // Every drawn frame, before it uploads anything: a run that draws only now and then (result
    // screenshots) lets the copies of what it drew last go before this frame's come up, rather
    // than holding both at once.
    textures_->Prune(now_, kKeepTextureSeconds);
    screenH_ = engine.screenHeight();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect view{vx_, vy_, vw_ > 0 ? vw_ : engine.screenWidth(), vh_ > 0 ? vh_ : engine.screenHeight()};
    SDL_RenderSetViewport(renderer_, &view);

    // Canvases with a negative sorting order are backdrops: drawn under the world, as a canvas
    // placed behind the scene's objects would be.
    ClearToCameraBackground();
    DrawCanvases(engine, CanvasLayer::Backdrop);
    DrawWorld(engine);
    DrawCanvases(engine, CanvasLayer::Overlay);

    SDL_RenderSetClipRect(renderer_, nullptr);
    text_->EndFrame();
    std::erase_if(layouts_, [&](auto& kv) { return frame_ - kv.second.lastUsed > kKeepLayoutFrames; });
    if (present_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::ClearToCameraBackground() {
    Camera* cam = Camera::main();
    if (!cam) return;
    SDL_Color bg = ToSdl(cam->backgroundColor);
    bg.a = 255;
    Fill({0, 0, static_cast<float>(vw_ > 0 ? vw_ : cam->pixelWidth()),
          static_cast<float>(vh_ > 0 ? vh_ : cam->pixelHeight())},
         bg);
}

void SdlRenderer::DrawWorld(Engine&) {
    Camera* cam = Camera::main();
    if (!cam) return;
    for (const WorldDrawItem& item : CollectWorldDrawItems(*cam)) {
        SDL_Color c = ToSdl(item.color);
        vertexScratch_.clear();
        for (std::size_t i = 0; i < item.positions.size(); ++i)
            vertexScratch_.push_back({{item.positions[i].x, static_cast<float>(screenH_) - item.positions[i].y},
                                      c,
                                      {item.uvs[i].x, 1.0f - item.uvs[i].y}});
        DrawMesh(item.texture, item.keepAlive, vertexScratch_, item.indices);
        ++stats_.worldItems;
    }
}

void SdlRenderer::DrawCanvases(Engine&, CanvasLayer layer) {
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        if ((canvas->sortingOrder() < 0) != (layer == CanvasLayer::Backdrop)) continue;
        elementScratch_.clear();
        CollectElements(*canvas, elementScratch_);
        for (const UIElement& e : elementScratch_) {
            if (e.alpha <= 0.0f || e.screenRect.width <= 0.0f || e.screenRect.height <= 0.0f) continue;
            if (e.clipped && (e.clip.width <= 0.0f || e.clip.height <= 0.0f)) continue;
            SetClip(e);
            if (e.graphic->kind() == Graphic::Kind::Image)
                DrawImage(e);
            else
                DrawText(e);
            ++stats_.uiElements;
        }
    }
}

void SdlRenderer::SetClip(const UIElement& e) {
    if (!e.clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(e.clip.x)), x1 = static_cast<int>(std::ceil(e.clip.xMax()));
    int top = static_cast<int>(std::floor(static_cast<float>(screenH_) - e.clip.yMax()));
    int bottom = static_cast<int>(std::ceil(static_cast<float>(screenH_) - e.clip.y));
    SDL_Rect r{x0, top, x1 - x0, bottom - top};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::DrawMesh(const Texture* texture, const std::shared_ptr<const Texture>& owner,
                           const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    if (v.empty() || idx.empty()) return;
    const auto [texW, texH] = texture ? TextureCache::UploadSize(*texture) : std::pair<int, int>{0, 0};
    // A screen-aligned rectangle is one copy or fill: many times cheaper on the software renderer
    // than the same pixels as triangles.
    if (auto quad = AsAxisQuad(v, idx, texW, texH)) {
        const TextureCache::Uploaded* up = texW > 0 ? textures_->Get(*texture, owner, now_, quad->flip) : nullptr;
        if (up)
            Copy(*up, *quad);
        else
            Fill(quad->dst, quad->color);  // no texture, or its upload failed: the tint alone
        ++stats_.copies;
        return;
    }
    ++stats_.geometries;
    const TextureCache::Uploaded* tex = texture ? textures_->Get(*texture, owner, now_) : nullptr;
    if (tex) {
        // Vertex colours tint geometry; a copy's tint left on the texture must not add to them.
        SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex->texture, 255);
        SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_BLEND);
        // Only textured triangles meet the software rasteriser's overflow; plain fills go as they are.
        SplitLongTriangles(v, idx, 256.0f, splitVertices_, splitIndices_);
        SDL_RenderGeometry(renderer_, tex->texture, splitVertices_.data(), static_cast<int>(splitVertices_.size()),
                           splitIndices_.data(), static_cast<int>(splitIndices_.size()));
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void SdlRenderer::Fill(const SDL_FRect& dst, const SDL_Color& c) {
    if (c.a == 0) return;
    // An opaque fill is a plain store; blending it would read every pixel underneath for nothing.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
}

void SdlRenderer::Copy(const TextureCache::Uploaded& tex, const AxisQuad& q) {
    if (q.color.a == 0) return;
    SDL_SetTextureColorMod(tex.texture, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(tex.texture, q.color.a);
    SDL_SetTextureBlendMode(tex.texture, tex.opaque && q.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The upload is already mirrored as the quad is: its texels sit mirrored too.
    SDL_Rect src = q.src;
    if (q.flip & SDL_FLIP_HORIZONTAL) src.x = tex.width - (src.x + src.w);
    if (q.flip & SDL_FLIP_VERTICAL) src.y = tex.height - (src.y + src.h);
    SDL_RenderCopyF(renderer_, tex.texture, &src, &q.dst);
}

void SdlRenderer::DrawImage(const UIElement& e) {
    const auto& image = static_cast<const UIImage&>(*e.graphic);
    const std::shared_ptr<const Texture> owner = image.sprite() ? image.sprite()->texture() : nullptr;
    Color c = image.color() * image.tint();
    c.a *= e.alpha;
    // Invisible hit areas (a dialog's backdrop catcher) cost no triangles.
    if (c.a <= 0.0f) return;
    SDL_Color sc = ToSdl(c);
    meshScratch_.clear();
    indexScratch_.clear();
    BuildImageMesh(image.DrawRect(e.screenRect), image.UvRect(), image.type(), image.fill(), meshScratch_,
                   indexScratch_);
    vertexScratch_.clear();
    for (const UIVertex& m : meshScratch_)
        vertexScratch_.push_back(
            {{m.position.x, static_cast<float>(screenH_) - m.position.y}, sc, {m.uv.x, 1.0f - m.uv.y}});
    DrawMesh(owner.get(), owner, vertexScratch_, indexScratch_);
}

const TextLayout& SdlRenderer::LayoutFor(const UIElement& e, float px) {
    const auto& t = static_cast<const UIText&>(*e.graphic);
    const std::string shown = t.displayText();
    std::string key = shown;
    key += '\x1f';
    key += std::to_string(std::lround(px * 16.0f)) + ',' + std::to_string(std::lround(e.screenRect.width)) + ',' +
           (t.wrap() ? '1' : '0') + ',' + std::to_string(std::lround(t.lineSpacing() * 100.0f));
    auto it = layouts_.find(key);
    if (it == layouts_.end())
        it = layouts_
                 .emplace(
                     std::move(key),
                     CachedLayout{LayoutText(shown, px, e.screenRect.width, t.wrap(), *text_, t.lineSpacing()), 0})
                 .first;
    it->second.lastUsed = frame_;
    return it->second.layout;
}

void SdlRenderer::DrawText(const UIElement& e) {
    const auto& t = static_cast<const UIText&>(*e.graphic);
    if (t.text().empty() || !text_->hasFont()) return;
    float px = t.fontSize() * e.scale;
    if (px < 1.0f) return;
    const TextLayout& layout = LayoutFor(e, px);
    auto drawColor = [&](Color c) {
        c = c * t.tint();
        c.a *= e.alpha;
        return ToSdl(c);
    };
    auto draw = [&](const std::string& text, Vector2 topLeft, SDL_Color sc) {
        int w = 0, h = 0;
        SDL_Texture* tex = text_->LineTexture(text, px, &w, &h);
        if (!tex) return;
        SDL_SetTextureColorMod(tex, sc.r, sc.g, sc.b);
        SDL_SetTextureAlphaMod(tex, sc.a);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{static_cast<int>(std::lround(topLeft.x)),
                     static_cast<int>(std::lround(static_cast<float>(screenH_) - topLeft.y)), w, h};
        SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    };
    if (t.glyphColors().empty()) {
        const SDL_Color sc = drawColor(t.color());
        for (std::size_t i = 0; i < layout.lines.size(); ++i)
            draw(layout.lines[i].text, LineOrigin(layout, i, e.screenRect, t.alignment()), sc);
        return;
    }
    // Coloured glyphs (links): each line is drawn in pieces of one colour, placed where the whole
    // line would put them, so they sit where LayoutGlyphs reports them.
    const auto runs = SplitColorRuns(layout, px, *text_, [&](std::size_t a, std::size_t b) {
        const Color ca = t.GlyphColor(a), cb = t.GlyphColor(b);
        return ca.r == cb.r && ca.g == cb.g && ca.b == cb.b && ca.a == cb.a;
    });
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Vector2 origin = LineOrigin(layout, i, e.screenRect, t.alignment());
        for (const ColorRun& run : runs[i])
            draw(run.text, {origin.x + run.x, origin.y}, drawColor(t.GlyphColor(run.glyph)));
    }
}

}  // namespace engine
