/*
 * Measures and rasterises text with SDL_ttf, opening the font once per whole-pixel size and
 * holding it until destruction. LineTexture keeps a white texture per size and line and stamps it
 * with the frame counter; EndFrame advances that counter and drops textures left unused, so it
 * belongs at the end of each frame. An empty font path is the sign for "no font": widths and
 * heights are then estimated and nothing is rasterised.
 */
#include "engine/sdl/SdlText.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::uint64_t kKeepFrames = 120;  // an unused line texture lives about two seconds

// Rounds to the nearest pixel, at least 1, so 17.4 and 16.8 share the font and textures of size
// 17, and 0.2 becomes 1.
int PixelKey(float px) { return std::max(1, static_cast<int>(std::lround(px))); }
}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, std::string fontPath) : renderer_(renderer), fontPath_(std::move(fontPath)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("SdlText: SDL_ttf did not start: ") + TTF_GetError());
        fontPath_.clear();
        return;
    }
    ttfStarted_ = true;
    // A trial opening: a path that fails is cleared here, so hasFont tells the truth and later
    // calls go straight to the estimate.
    if (!fontPath_.empty() && !Font(32.0f)) fontPath_.clear();
}

SdlText::~SdlText() {
    for (auto& [key, line] : lines_)
        if (line.texture) SDL_DestroyTexture(line.texture);
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [px, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* SdlText::Font(float pixelSize) {
    if (fontPath_.empty()) return nullptr;
    int px = PixelKey(pixelSize);
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(fontPath_.c_str(), px, 0);
    if (!f) {
        Log::Error("SdlText: cannot open " + fontPath_ + ": " + TTF_GetError());
        return nullptr;
    }
    fonts_[px] = f;
    return f;
}

float SdlText::LineWidth(std::string_view text, float pixelSize) {
    TTF_Font* f = Font(pixelSize);
    if (!f) return estimate_.LineWidth(text, pixelSize);
    if (text.empty()) return 0.0f;
    int w = 0, h = 0;
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    std::string s(text);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return estimate_.LineWidth(text, pixelSize);
    return static_cast<float>(w);
}

float SdlText::LineHeight(float pixelSize) {
    TTF_Font* f = Font(pixelSize);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : estimate_.LineHeight(pixelSize);
}

bool SdlText::HasGlyph(char32_t c, float pixelSize) {
    TTF_Font* f = Font(pixelSize);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
}

SDL_Surface* SdlText::RenderSurface(const std::string& line, float pixelSize) {
    TTF_Font* f = Font(pixelSize);
    if (!f || line.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) Log::Warning(std::string("SdlText: cannot draw a line: ") + TTF_GetError());
    return s;
}

SDL_Texture* SdlText::LineTexture(const std::string& line, float pixelSize, int* w, int* h) {
    if (!renderer_ || line.empty() || fontPath_.empty()) return nullptr;
    // The separator keeps size and text apart: without it, size 1 with "23" and size 12 with "3"
    // would both give "123".
    std::string key = std::to_string(PixelKey(pixelSize)) + '\x1f' + line;
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        Line fresh;
        if (SDL_Surface* s = RenderSurface(line, pixelSize)) {
            fresh.texture = SDL_CreateTextureFromSurface(renderer_, s);
            fresh.w = s->w;
            fresh.h = s->h;
            SDL_FreeSurface(s);
            if (fresh.texture) SDL_SetTextureBlendMode(fresh.texture, SDL_BLENDMODE_BLEND);
        }
        // A line that could not be drawn is stored too, with a null texture, so it is not
        // rasterised again on every request.
        it = lines_.emplace(std::move(key), fresh).first;
    }
    it->second.lastUsed = frame_;
    *w = it->second.w;
    *h = it->second.h;
    return it->second.texture;
}

std::optional<Image> SdlText::RasterizeLine(const std::string& line, float pixelSize) {
    SDL_Surface* s = RenderSurface(line, pixelSize);
    if (!s) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return std::nullopt;
    Image img(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        // Rows are flipped to put the bottom one first: with a height of 3, row 0 lands in row 2.
        // Copying row by row also skips any padding that the pitch adds.
        std::copy(row, row + rgba->w * 4,
                  img.bytes().begin() + static_cast<std::ptrdiff_t>(rgba->h - 1 - y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return img;
}

void SdlText::EndFrame() {
    ++frame_;
    for (auto it = lines_.begin(); it != lines_.end();) {
        // A line last used at count 10 survives count 130 and is freed at 131. Callers therefore
        // should ask LineTexture again each frame rather than keep the pointer.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
