#pragma once
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Renderer.h"
#include "engine/math/Vector2.h"

namespace engine::testing {

/// A headless engine for tests: a ManualClock, the NullRenderer (or one the test gives), scripted
/// input and a fresh data directory that is removed afterwards. Made and gone, it runs every
/// process reset (engine::ProcessResets), so no test sees what an earlier one left behind.
class World {
public:
    struct Def {
        int screenWidth = 1080;
        int screenHeight = 1920;
        bool freshDataDirectory = true;
        /// The engine knows it runs a test (Engine::isTestRun); off to see what a game run does.
        bool testRun = true;
    };
    World();
    explicit World(const Def& def);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Advances the clock by dt seconds and runs a frame, `frames` times.
    void Step(int frames = 1, double dt = 1.0 / 60.0);
    /// Steps frames until the predicate holds or `maxFrames` ran; returns whether it held.
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames = 600, double dt = 1.0 / 60.0) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step(1, dt);
        }
        return pred();
    }

    // Pointer gestures in screen pixels (y up), delivered at the next frame.
    void Press(Vector2 p, int id = 0) { input_.Press(p, id); }
    void Move(Vector2 p, int id = 0) { input_.Move(p, id); }
    void Release(Vector2 p, int id = 0) { input_.Release(p, id); }
    /// Press at `from`, move in `steps` frames to `to`, release there; runs the frames.
    void Drag(Vector2 from, Vector2 to, int steps = 10, int id = 0);
    /// Press and release at a point over two frames.
    void Tap(Vector2 p, int id = 0);
    /// Two fingers around `center`, from `startGap` to `endGap` pixels apart, over `steps` frames.
    void Pinch(Vector2 center, float startGap, float endGap, int steps = 10);

    // The mouse, delivered at the next frame: button 0 is the left button (the primary pointer,
    // marked as the mouse), 1 the right and 2 the middle one; a move is a hover when no button is down.
    void MouseDown(Vector2 p, int button = 0) { input_.MouseDown(p, button); }
    void MouseMove(Vector2 p) { input_.MouseMove(p); }
    void MouseUp(Vector2 p, int button = 0) { input_.MouseUp(p, button); }
    /// Mouse button down at `from`, moved in `steps` frames to `to`, up there; runs the frames.
    void MouseDrag(Vector2 from, Vector2 to, int button = 0, int steps = 10);
    /// `notches` wheel steps at a point (+ away from the user), delivered at the next frame.
    void Wheel(float notches, Vector2 p) { input_.Scroll({0.0f, notches}, p); }

    Engine& engine() { return *engine_; }
    ManualClock& clock() { return clock_; }
    ScriptedInput& input() { return input_; }
    NullRenderer& renderer() { return renderer_; }
    /// The fresh data directory ("" when the def asked for none).
    const std::string& dataDirectory() const { return dataDir_; }

private:
    ManualClock clock_;
    ScriptedInput input_;
    NullRenderer renderer_;
    std::string dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
