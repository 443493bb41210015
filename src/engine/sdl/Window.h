#pragma once
#include <string>

#include "engine/math/Vector2.h"
#include "engine/sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

/// How a window is made.
struct WindowDef {
    std::string title = "Pigmentus";
    int width = 540;  // window points (portrait)
    int height = 960;
    bool resizable = true;
    bool vsync = true;
};

/// The game's desktop window: portrait, resizable, HiDPI aware, with SDL's accelerated renderer
/// when there is one (software otherwise). The 9:16 frame is letterboxed inside the drawable.
class Window {
public:
    /// Needs a windowed SdlSession; throws std::runtime_error when the window cannot be made.
    explicit Window(const WindowDef& def = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// Re-reads the drawable size (after a resize or a move to another display).
    void UpdateFrame();
    /// The 9:16 frame in drawable pixels.
    const Letterbox& frame() const { return frame_; }
    /// Drawable pixels per window point (2 on a typical HiDPI display).
    Vector2 pixelsPerPoint() const { return pixelsPerPoint_; }
    /// A window point (top-left origin, as SDL's mouse reports it) as a screen point of the frame.
    Vector2 WindowPointToScreen(Vector2 point) const;
    bool accelerated() const { return accelerated_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Letterbox frame_;
    Vector2 pixelsPerPoint_{1.0f, 1.0f};
    bool accelerated_ = false;
};

}  // namespace engine
