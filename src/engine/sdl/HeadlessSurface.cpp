/*
 * Pairs a memory surface with a software renderer that draws into it, and turns what was drawn
 * into an Image or a PNG file. ReadRendererPixels does the reading for any SDL renderer; the
 * class's own reads and screenshots go through it.
 */
#include "engine/sdl/HeadlessSurface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/image/Png.h"

namespace engine {

HeadlessSurface::HeadlessSurface(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("HeadlessSurface: size must be positive");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Also reached when the surface itself failed, as renderer_ is then still null. The destructor
    // does not run after a throwing constructor, so the surface is freed here, once SDL's message
    // has been copied.
    if (!renderer_) {
        std::string why = SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        throw std::runtime_error("HeadlessSurface: " + why);
    }
}

HeadlessSurface::~HeadlessSurface() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

Image HeadlessSurface::ReadPixels() const { return ReadRendererPixels(renderer_); }

bool HeadlessSurface::SaveScreenshot(const std::string& path) const {
    Image img = ReadPixels();
    std::string error;
    // For an empty image Save is not called and error stays blank; ReadRendererPixels has logged
    // the reason.
    if (img.empty() || !Png::Save(path, img, &error)) {
        Log::Error("HeadlessSurface: cannot save the screenshot " + path + ": " + error);
        return false;
    }
    return true;
}

Image ReadRendererPixels(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error(std::string("ReadRendererPixels: no output size: ") + SDL_GetError());
        return {};
    }
    // Reading the whole output: the viewport must not offset the read.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetViewport(renderer, nullptr);
    // Read straight into the image and turn its rows over in place: a second full-size buffer
    // would be the largest allocation of a screenshot.
    Image img(w, h);
    std::uint8_t* rows = img.bytes().data();
    const int rc = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rows, w * 4);
    // Put back before rc is checked, so a failed read leaves the caller's viewport as it was too.
    SDL_RenderSetViewport(renderer, &viewport);
    if (rc != 0) {
        Log::Error(std::string("ReadRendererPixels: ") + SDL_GetError());
        return {};
    }
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    // Half the rows are enough, as each swap places two: with h = 5, rows 0 and 4 then 1 and 3
    // trade places and row 2 stays.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(rows + y * stride, rows + (y + 1) * stride, rows + (h - 1 - y) * stride);
    return img;
}

}  // namespace engine
