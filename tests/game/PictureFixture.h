#pragma once
#include <cstdint>

#include "engine/image/Image.h"
#include "engine/math/Color.h"

namespace pigtest {

/// A 512 × 512 picture or canvas built by hand: transparent (or one colour), with filled blocks and
/// single pixels; coordinates as the checker reads them (index x + 512 · y).
class Picture {
public:
    explicit Picture(engine::Color32 fill = {0, 0, 0, 0}) : image(512, 512, fill) {}

    /// Fills [x0, x1) × [y0, y1).
    Picture& Fill(int x0, int y0, int x1, int y1, engine::Color32 c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) image.SetPixel32(x, y, c);
        return *this;
    }
    Picture& Set(int x, int y, engine::Color32 c) {
        image.SetPixel32(x, y, c);
        return *this;
    }
    /// Puts `c` on `n` grid points of column x (y = y0, y0 + 16, …), one pixel each.
    Picture& GridPoints(int x, int y0, int n, engine::Color32 c) {
        for (int i = 0; i < n; ++i) image.SetPixel32(x, y0 + 16 * i, c);
        return *this;
    }
    /// The canvas that reproduces this picture exactly: turned by half a turn, white where the
    /// picture is transparent.
    engine::Image HalfTurnCanvas() const {
        engine::Image canvas(512, 512, {255, 255, 255, 255});
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) canvas.SetPixel32(511 - x, 511 - y, image.GetPixel32(x, y));
        return canvas;
    }

    engine::Image image;
};

inline constexpr engine::Color32 kPink{255, 128, 128, 255};
inline constexpr engine::Color32 kTeal{0, 128, 128, 255};
inline constexpr engine::Color32 kOrange{255, 128, 0, 255};
inline constexpr engine::Color32 kOutline{26, 26, 26, 255};
inline constexpr engine::Color32 kWhite32{255, 255, 255, 255};

}  // namespace pigtest
