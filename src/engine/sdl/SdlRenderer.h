#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/sdl/TextureCache.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/TextLayout.h"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlText;
class Texture;
struct AxisQuad;
struct UIElement;
struct WorldDrawItem;

/// Draws the engine's scenes with an SDL renderer (a window's or a software one on a surface):
/// the world through the main camera, farthest first, then the UI canvases by sort order. Screen-
/// aligned rectangles go as copies and fills; only what is rotated, skewed or round goes as
/// triangles. Does not own the SDL renderer.
class SdlRenderer : public Renderer {
public:
    /// `fontPath` "" searches with FontLocator.
    explicit SdlRenderer(SDL_Renderer* renderer, std::string fontPath = "");
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(Engine& engine) override;
    /// The frame's place in the output, pixels from the top-left (the letterboxed 9:16 frame of a
    /// window); the area outside is cleared black. Width 0 = the whole output.
    void SetViewport(int x, int y, int width, int height);
    /// Whether Render presents the frame (a window); headless surfaces leave it off.
    void SetPresentAfterRender(bool present) { present_ = present; }

    SDL_Renderer* sdl() const { return renderer_; }
    TextureCache& textures() { return *textures_; }
    SdlText& text() { return *text_; }

    /// What the last frame drew.
    struct Stats {
        int worldItems = 0;
        int uiElements = 0;
        /// Meshes drawn as one copy or fill, and as triangles.
        int copies = 0;
        int geometries = 0;
    };
    const Stats& lastFrame() const { return stats_; }

private:
    enum class CanvasLayer {
        Backdrop,
        Overlay
    };
    void ClearToCameraBackground();
    void DrawWorld(Engine& engine);
    void DrawCanvases(Engine& engine, CanvasLayer layer);
    void DrawImage(const UIElement& e);
    void DrawText(const UIElement& e);
    // Vertices in output pixels (y down) with texture coordinates v down.
    void DrawMesh(const Texture* texture, const std::shared_ptr<const Texture>& owner,
                  const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    void Fill(const SDL_FRect& dst, const SDL_Color& color);
    void Copy(const TextureCache::Uploaded& texture, const AxisQuad& quad);
    void SetClip(const UIElement& e);
    const TextLayout& LayoutFor(const UIElement& e, float pixelSize);

    SDL_Renderer* renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SdlText> text_;
    Engine* measuredEngine_ = nullptr;
    int vx_ = 0, vy_ = 0, vw_ = 0, vh_ = 0;
    int screenH_ = 0;
    bool present_ = false;
    Stats stats_;
    struct CachedLayout {
        TextLayout layout;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, CachedLayout> layouts_;
    std::uint64_t frame_ = 0;
    double now_ = 0.0;  // real seconds at the frame's start: when uploads were last drawn
    std::vector<UIVertex> meshScratch_;
    std::vector<SDL_Vertex> vertexScratch_;
    std::vector<int> indexScratch_;
    std::vector<SDL_Vertex> splitVertices_;
    std::vector<int> splitIndices_;
    std::vector<UIElement> elementScratch_;
};

}  // namespace engine
