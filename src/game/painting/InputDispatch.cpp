/*
 * Tracks one press across frames and cuts drags into evenly spaced points. Next reports Hold and
 * Release only after PressTaken has accepted a Press, so an untaken one leads to nothing.
 */
#include "game/painting/InputDispatch.h"

#include <cmath>

InputDispatch::Gesture InputDispatch::Next(const Frame& frame) {
    if (frame.touches >= 2) {
        multiTouching_ = true;
        pressed_ = false;
        return Gesture::Pinch;
    }
    if (multiTouching_ && frame.touches == 0) {
        multiTouching_ = false;
        return Gesture::None;
    }
    if (!pressed_) return frame.down ? Gesture::Press : Gesture::None;
    if (frame.held) return Gesture::Hold;
    if (frame.up) {
        pressed_ = false;
        return Gesture::Release;
    }
    return Gesture::None;
}

std::vector<engine::Vector3> InputDispatch::StepsAlong(engine::Vector3 from, engine::Vector3 to, float spacing) {
    const float length = std::sqrt((to - from).sqrMagnitude());
    if (!(length > 0.0f)) return {from};
    std::vector<engine::Vector3> out;
    // A 50 pixel drag at spacing 20 gives a step of 0.4 and points at 0, 20 and 40; a spacing of 0
    // would never end the loop.
    const float step = spacing / length;
    for (int i = 0;; ++i) {
        const float f = static_cast<float>(i) * step;
        if (f > 1.0f) break;
        out.push_back(from + (to - from) * f);
    }
    return out;
}
