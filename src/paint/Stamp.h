#pragma once
#include "engine/image/Image.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace paint {

/// A block of pixels [x, x + width) × [y, y + height); empty when width or height is 0.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

/// Blends one round stamp into `image` and returns the pixels it touched (clipped to the image).
/// `center` is in pixels (pixel (i, j) covers [i, i + 1) × [j, j + 1)), `diameter` in pixels
/// (at least one pixel is painted), `hardness` the full-strength fraction of the radius. Colour
/// and alpha blend "over" the existing pixel; a fully covered pixel takes the colour's exact
/// bytes. Non-finite input or a non-positive diameter paints nothing.
PixelRect StampDisc(engine::Image& image, engine::Vector2 center, float diameter, engine::Color color, float hardness);

}  // namespace paint
