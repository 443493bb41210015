#pragma once
#include <functional>

namespace engine {

class Clock;

/// Holds a frame loop to a target frame rate when nothing else does (no vsync, or a window the
/// compositor does not pace): after each frame it sleeps until the frame's slot is over. A frame
/// that overran its slot is followed at once, and the schedule counts from there: late frames are
/// not made up with a burst of short ones.
class FramePacer {
public:
    /// `sleep` waits the given seconds (std::this_thread::sleep_for in the app, a clock advance in
    /// tests); `clock` is read for the frame boundaries. Both must outlive the pacer.
    FramePacer(Clock& clock, std::function<void(double seconds)> sleep);

    /// Call once after each frame; `targetFrameRate` <= 0 leaves the loop unpaced. Returns the
    /// seconds slept.
    double EndFrame(int targetFrameRate);

private:
    Clock& clock_;
    std::function<void(double)> sleep_;
    double slotStart_ = -1.0;  // clock seconds at which the frame just run was due to start; < 0: none
};

}  // namespace engine
