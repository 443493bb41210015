#pragma once
#include "engine/math/Vector2.h"

namespace engine {

/// The game frame inside a window's drawable area: the largest rect of the frame's aspect ratio,
/// centred, with black bars around it. Pixels from the drawable's top-left.
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;

    /// The frame for a drawable of the given size (pixels) and a width:height aspect (9:16).
    static Letterbox Fit(int drawableWidth, int drawableHeight, int aspectWidth = 9, int aspectHeight = 16);
    /// A drawable pixel (top-left origin, y down) as a screen point of the frame (y up from its
    /// bottom edge); points outside the frame land outside [0, width) x [0, height).
    Vector2 ToScreen(Vector2 drawablePixel) const {
        return {drawablePixel.x - static_cast<float>(x), static_cast<float>(y + height) - drawablePixel.y};
    }
};

}  // namespace engine
