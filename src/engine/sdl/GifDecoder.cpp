/*
 * Turns the bytes of a GIF into an AnimatedImage. SDL_image loads the whole clip in Decode, then
 * ToImage converts its frames one at a time, and each frame's delay goes in at the same index as
 * the frame. A failed load or frame conversion gives up the whole clip, with SDL's message in
 * error if the caller passed one. Install hands one shared decoder to the engine.
 */
#include "engine/sdl/GifDecoder.h"

#include <cstring>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

namespace engine {
namespace {

// SDL surfaces store the top row first; an Image stores the bottom row first.
Image ToImage(SDL_Surface* frame, std::string* error) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return {};
    }
    Image image(rgba->w, rgba->h);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so the source advances by pitch while the image's rows are packed
        // at rowBytes. In a frame three rows high, source row 0 lands in row 2.
        const auto* source = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::memcpy(image.bytes().data() + static_cast<std::size_t>(rgba->h - 1 - y) * rowBytes, source, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace

std::optional<AnimatedImage> SdlGifDecoder::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    // The 1 makes the loader close source itself, on failure too, so it must not be closed here.
    std::unique_ptr<IMG_Animation, decltype(&IMG_FreeAnimation)> animation(IMG_LoadAnimationTyped_RW(source, 1, "GIF"),
                                                                           IMG_FreeAnimation);
    if (!animation) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    AnimatedImage clip;
    for (int i = 0; i < animation->count; ++i) {
        Image frame = ToImage(animation->frames[i], error);
        if (frame.empty()) return std::nullopt;
        clip.frames.push_back(std::move(frame));
        // Milliseconds in the file; AnimatedImages raises the ones too short to show.
        clip.delays.push_back(static_cast<float>(animation->delays[i]) / 1000.0f);
    }
    return clip;
}

void SdlGifDecoder::Install() {
    static SdlGifDecoder decoder;  // stateless
    SetAnimatedImageDecoder(&decoder);
}

}  // namespace engine
