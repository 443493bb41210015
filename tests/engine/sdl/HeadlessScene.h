#pragma once
#include <memory>

#include "engine/image/Image.h"
#include "engine/math/Color.h"
#include "engine/sdl/HeadlessSurface.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSession.h"
#include "engine/testing/World.h"

namespace pigtest {

/// A small headless world drawn by the real renderer into a software surface, for golden images.
struct HeadlessScene {
    explicit HeadlessScene(int width, int height)
        : session(engine::SdlSession::Mode::Headless),
          surface(width, height),
          world({width, height, false}),
          renderer(surface.renderer()) {
        world.engine().SetRenderer(&renderer);
    }
    /// Runs one frame (drawing it) and reads the surface.
    engine::Image Draw() {
        world.Step();
        return surface.ReadPixels();
    }

    engine::SdlSession session;
    engine::HeadlessSurface surface;
    engine::testing::World world;
    engine::SdlRenderer renderer;
};

/// Whether two colours agree within `tolerance` bytes per channel (alpha ignored).
inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 3) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

}  // namespace pigtest
