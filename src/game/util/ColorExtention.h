#pragma once
#include "engine/math/Color.h"

/// Colour helpers shared by the answer analysis, the level tool and the painting code.
class ColorExtention {
public:
    /// r8 × 1,000,000 + g8 × 1,000 + b8 with each channel clamped to [0, 1], × 255 and rounded half
    /// to even; alpha does not take part.
    static int GetColorHash(engine::Color color);
    /// Exact component-by-component equality is not enough for painted pixels: these test whether
    /// the squared distance over all four channels from white or from clear is below 1e-10.
    static bool IsApproximatelyWhite(engine::Color color);
    static bool IsApproximatelyClear(engine::Color color);
    /// Squared distance over r, g, b and a: how the painting tells two colours apart.
    static float SquaredDistance(engine::Color a, engine::Color b);
    /// Squared distance over r, g and b only: how far apart two colours look (the scoring's measure).
    static float SquaredRgbDistance(engine::Color a, engine::Color b);
};
