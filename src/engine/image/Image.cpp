/*
 * Pixels live in one flat byte buffer, four bytes each, and Offset turns coordinates into a
 * position in it with a bounds check. Float colours are converted at the edge, through
 * ChannelToByte on the way in and a division by 255 on the way out, while the Color32 methods move
 * bytes unchanged. Size and range checks come before the writes, so a call that throws for a bad
 * argument leaves the pixels as they were.
 */
#include "engine/image/Image.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

std::uint8_t ChannelToByte(float value) {
    if (!(value > 0.0f)) return 0;  // also catches NaN
    if (value >= 1.0f) return 255;
    // Done by hand rather than with nearbyint so the result does not depend on the FP rounding mode.
    const float scaled = value * 255.0f;
    const float floor = std::floor(scaled);
    const float fraction = scaled - floor;
    int rounded = static_cast<int>(floor);
    if (fraction > 0.5f || (fraction == 0.5f && (rounded % 2) != 0)) ++rounded;
    return static_cast<std::uint8_t>(rounded);
}

Color32 ToColor32(Color c) { return {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)}; }

// A byte turned into a float here comes back as the same byte through ToColor32, as the division
// error is far smaller than half a step.
Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

Image::Image(int width, int height, Color32 fill) {
    // Checked before the casts below, where a negative size would turn into a huge unsigned one.
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Image size must not be negative: " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    width_ = width;
    height_ = height;
    // Each side is widened before multiplying, so the product is not computed in int. A zero side
    // gives an empty buffer.
    bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    Fill(fill);
}

// In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. The check matters because
// a wrong x could otherwise land silently in a neighbouring row.
std::size_t Image::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside " +
                                std::to_string(width_) + " x " + std::to_string(height_) + " image");
    }
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
}

Color32 Image::GetPixel32(int x, int y) const {
    const std::uint8_t* p = &bytes_[Offset(x, y)];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel32(int x, int y, Color32 c) {
    std::uint8_t* p = &bytes_[Offset(x, y)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Color Image::GetPixel(int x, int y) const { return ToColor(GetPixel32(x, y)); }

// Storing rounds to 8 bits, so GetPixel may return a slightly different colour than was set.
void Image::SetPixel(int x, int y, Color color) { SetPixel32(x, y, ToColor32(color)); }

std::vector<Color> Image::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Image::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    // The ends are exclusive, so a block may touch the right and top edges; an empty one may even
    // start there.
    if (blockWidth < 0 || blockHeight < 0 || x < 0 || y < 0 || x + blockWidth > width_ || y + blockHeight > height_) {
        throw std::out_of_range("block outside the image");
    }
    std::vector<Color> out;
    // An empty block at x == width_ passes the check above, but Offset would throw for that x.
    if (blockWidth == 0) return out;
    out.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    for (int by = 0; by < blockHeight; ++by) {
        // Rows of the block are not adjacent in the buffer unless it spans the full width, so the
        // start is found anew for each row and only stepped within it.
        const std::uint8_t* p = bytes_.data() + Offset(x, y + by);
        for (int bx = 0; bx < blockWidth; ++bx, p += 4) {
            out.push_back({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
        }
    }
    return out;
}

void Image::SetPixels(const std::vector<Color>& colors) {
    // Checked here as well as in the block overload, so that the message names the whole image's
    // pixel count.
    if (colors.size() != bytes_.size() / 4) {
        throw std::invalid_argument("SetPixels needs " + std::to_string(bytes_.size() / 4) + " colours, got " +
                                    std::to_string(colors.size()));
    }
    SetPixels(0, 0, width_, height_, colors);
}

void Image::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    if (blockWidth < 0 || blockHeight < 0 || x < 0 || y < 0 || x + blockWidth > width_ || y + blockHeight > height_) {
        throw std::out_of_range("block outside the image");
    }
    // A short vector would be read past its end by the loop below, which trusts this count.
    if (colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) {
        throw std::invalid_argument("SetPixels block needs " + std::to_string(blockWidth * blockHeight) +
                                    " colours, got " + std::to_string(colors.size()));
    }
    const Color* c = colors.data();
    // The width test plays the part of the early return in GetPixels: it keeps Offset from being
    // called for an empty block at the right edge.
    for (int by = 0; by < blockHeight && blockWidth > 0; ++by) {
        // The source pointer runs on across rows without a gap, while the destination jumps to the
        // next image row.
        std::uint8_t* p = bytes_.data() + Offset(x, y + by);
        for (int bx = 0; bx < blockWidth; ++bx, ++c, p += 4) {
            p[0] = ChannelToByte(c->r);
            p[1] = ChannelToByte(c->g);
            p[2] = ChannelToByte(c->b);
            p[3] = ChannelToByte(c->a);
        }
    }
}

// Copies bytes without going through floats, in the order SetPixels32 takes them back.
std::vector<Color32> Image::GetPixels32() const {
    std::vector<Color32> out(bytes_.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = {bytes_[i * 4], bytes_[i * 4 + 1], bytes_[i * 4 + 2], bytes_[i * 4 + 3]};
    }
    return out;
}

void Image::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != bytes_.size() / 4) {
        throw std::invalid_argument("SetPixels32 needs " + std::to_string(bytes_.size() / 4) + " colours, got " +
                                    std::to_string(colors.size()));
    }
    for (std::size_t i = 0; i < colors.size(); ++i) {
        bytes_[i * 4] = colors[i].r;
        bytes_[i * 4 + 1] = colors[i].g;
        bytes_[i * 4 + 2] = colors[i].b;
        bytes_[i * 4 + 3] = colors[i].a;
    }
}

// Steps by whole pixels, so it needs a buffer length divisible by 4; code that resizes the vector
// from the mutable bytes() must keep that.
void Image::Fill(Color32 c) {
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = c.r;
        bytes_[i + 1] = c.g;
        bytes_[i + 2] = c.b;
        bytes_[i + 3] = c.a;
    }
}

}  // namespace engine
