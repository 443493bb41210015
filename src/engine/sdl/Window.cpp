/*
 * Creates the SDL window and its renderer, then measures how window points, drawable pixels and
 * the letterboxed frame relate. Those measurements are kept until UpdateFrame runs again, and the
 * point conversion relies on them.
 */
#include "engine/sdl/Window.h"

#include <stdexcept>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

Window::Window(const WindowDef& def) {
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (def.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height,
                               flags);
    if (!window_) throw std::runtime_error(std::string("Window: ") + SDL_GetError());
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    accelerated_ = renderer_ != nullptr;
    if (!renderer_) {
        Log::Info(std::string("Window: no accelerated renderer (") + SDL_GetError() + "); drawing in software.");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        // The message is copied first because later SDL calls may replace it. The window is
        // destroyed here since the destructor does not run when a constructor throws.
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("Window: no renderer: " + why);
    }
    UpdateFrame();
}

Window::~Window() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void Window::UpdateFrame() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    // For example 1080 pixels over 540 points gives 2. A zero window size falls back to 1 instead
    // of dividing by zero.
    pixelsPerPoint_ = {ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f,
                       wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f};
    frame_ = Letterbox::Fit(pw, ph);
}

Vector2 Window::WindowPointToScreen(Vector2 p) const {
    // Points become drawable pixels first, because the frame is fitted in pixels.
    return frame_.ToScreen({p.x * pixelsPerPoint_.x, p.y * pixelsPerPoint_.y});
}

}  // namespace engine
