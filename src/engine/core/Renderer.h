#pragma once

namespace engine {

class Engine;

/// Draws a frame of the engine's loaded scenes. The SDL renderer draws into a window or a
/// surface; the NullRenderer draws nothing (unit tests, headless runs that skip drawing).
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Engine& engine) = 0;
};

/// Draws nothing; counts frames so tests can see that rendering was reached.
class NullRenderer : public Renderer {
public:
    void Render(Engine&) override { ++frames; }
    int frames = 0;
};

}  // namespace engine
