#pragma once
#include <vector>

#include "engine/math/Vector3.h"

/// Turns one frame of pointer input into the gesture the Player acts on: a two-finger pinch, or
/// the press, hold and release of a single finger. A pinch ends the press, and a finger left down
/// after it starts nothing.
class InputDispatch {
public:
    enum class Gesture {
        None,
        Pinch,
        Press,
        Hold,
        Release
    };

    /// What the pointer did this frame.
    struct Frame {
        int touches = 0;    ///< fingers on the screen
        bool down = false;  ///< the primary button went down this frame
        bool held = false;  ///< the primary button is down
        bool up = false;    ///< the primary button came up this frame
    };

    /// The gesture of this frame. A Press only starts a press once the Player takes it (PressTaken).
    Gesture Next(const Frame& frame);
    /// The Press just returned began a press (it met something to hold).
    void PressTaken() { pressed_ = true; }
    /// A press is under way.
    bool pressed() const { return pressed_; }

    /// Screen points along a drag from `from` to `to` (pixels), `spacing` (> 0) pixels apart,
    /// starting at `from` and never past `to`: where a drag acts, however fast the finger went.
    static std::vector<engine::Vector3> StepsAlong(engine::Vector3 from, engine::Vector3 to, float spacing);

private:
    bool pressed_ = false;        // a press is under way
    bool multiTouching_ = false;  // a pinch began and not every finger is up yet
};
