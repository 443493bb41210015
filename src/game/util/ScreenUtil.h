#pragma once
#include "engine/math/Vector3.h"

/// Where a world position falls in the main camera's viewport (units of the viewport; a point
/// behind the camera is mirrored). Without a main camera nothing is on screen.
class ScreenUtil {
public:
    /// Within the viewport plus a tenth on each side.
    static bool IsInScreen(engine::Vector3 pos);
    /// A quarter beyond the sides or bottom, or 0.15 above the top.
    static bool IsTooFarFromScreen(engine::Vector3 targetPos);
    /// Close enough to the viewport that an effect there may be seen.
    static bool NeedEffect(engine::Vector3 targetPos);
};
