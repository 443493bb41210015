#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/image/Image.h"
#include "engine/ui/TextMeasurer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Text through SDL_ttf with one CJK-capable font: measures for layout, and rasterises lines to
/// white textures (tinted when drawn) kept while they are in use.
class SdlText : public TextMeasurer {
public:
    /// `renderer` may be null when only measuring or rasterising to images. An empty font path
    /// (none found) leaves the text undrawn and measures by estimate.
    explicit SdlText(SDL_Renderer* renderer, std::string fontPath);
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    bool hasFont() const { return !fontPath_.empty(); }
    const std::string& fontPath() const { return fontPath_; }

    float LineWidth(std::string_view utf8, float pixelSize) override;
    float LineHeight(float pixelSize) override;
    /// Whether the font has a real glyph (not the missing-glyph box) for a code point.
    bool HasGlyph(char32_t c, float pixelSize);

    /// A white texture of one line (owned by this cache), its size in *w and *h; nullptr for
    /// empty text or without a font.
    SDL_Texture* LineTexture(const std::string& line, float pixelSize, int* w, int* h);
    /// One line rasterised to an image (white, coverage in alpha; bottom row first).
    std::optional<Image> RasterizeLine(const std::string& line, float pixelSize);
    /// Ends a frame: line textures unused for a while are released.
    void EndFrame();
    std::size_t cachedLines() const { return lines_.size(); }

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* Font(float pixelSize);
    SDL_Surface* RenderSurface(const std::string& line, float pixelSize);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Line> lines_;
    std::uint64_t frame_ = 0;
    EstimatingTextMeasurer estimate_;
};

}  // namespace engine
