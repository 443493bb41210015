#pragma once
#include <string>

#include "engine/image/Image.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

/// An SDL software renderer drawing into a memory surface: the headless screen (no display
/// needed). Reads back as an Image and saves PNG screenshots.
class HeadlessSurface {
public:
    /// width × height pixels (each > 0, else std::invalid_argument); throws std::runtime_error when
    /// SDL cannot make the surface.
    HeadlessSurface(int width, int height);
    ~HeadlessSurface();
    HeadlessSurface(const HeadlessSurface&) = delete;
    HeadlessSurface& operator=(const HeadlessSurface&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// What has been drawn so far, bottom row first (pending draw calls are finished first).
    Image ReadPixels() const;
    /// Writes ReadPixels() as a PNG file (atomically); false with a logged error on failure.
    bool SaveScreenshot(const std::string& path) const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

/// Reads an SDL renderer's current output (a window's or a surface's) into an Image, bottom row
/// first; an empty image on failure (logged).
Image ReadRendererPixels(SDL_Renderer* renderer);

}  // namespace engine
