#pragma once
#include "engine/math/Color.h"

namespace paint {

/// What a stamp lays down: a colour and a round, slightly soft tip.
struct Brush {
    /// Straight (not premultiplied) RGBA; alpha scales how much of the colour each stamp leaves.
    engine::Color color = engine::Color::white();
    /// Stamp diameter as a fraction of the canvas width (0.055 = 28 px on a 512 px canvas).
    float scale = 0.055f;
    /// Fraction of the radius painted at full strength; the rest fades out to the rim.
    float hardness = 0.75f;
};

}  // namespace paint
