#pragma once
#include "engine/math/Rect.h"

namespace engine {

/// Orientation of the device screen, for code that watches it.
enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

/// The drawable size in pixels of the current engine's screen (window or headless surface).
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static ScreenOrientation orientation();
    /// The part of the screen free of notches and rounded corners, pixels with y up from the
    /// bottom edge; the whole screen unless the platform (or a test) set one.
    static Rect safeArea();
    /// An empty rect brings back the whole screen.
    static void SetSafeArea(Rect area);
    /// Called by the window layer (or a test) when the drawable size changes.
    static void SetSize(int width, int height);
    static void SetOrientation(ScreenOrientation orientation);
};

}  // namespace engine
