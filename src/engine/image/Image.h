#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// A CPU-side RGBA image, 8 bits per channel. Pixel (0, 0) is the bottom-left corner and rows run
/// upwards, so pixel (x, y) sits at index x + width * y and texture coordinate (u, v) maps to pixel
/// (u * width, v * height). PNG files store the top row first; Png.h flips on the way in and out.
class Image {
public:
    Image() = default;
    /// width × height pixels (each ≥ 0, else std::invalid_argument), all set to fill.
    Image(int width, int height, Color32 fill = Color32{0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    /// Byte-exact pixel access; out-of-range coordinates throw std::out_of_range.
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 color);
    /// A pixel as floats, each byte ÷ 255.
    Color GetPixel(int x, int y) const;
    /// Stores a float colour: each channel clamped to [0, 1], × 255, rounded half to even.
    void SetPixel(int x, int y, Color color);

    /// Every pixel, index x + width * y, as byte ÷ 255.
    std::vector<Color> GetPixels() const;
    /// The block [x, x + blockWidth) × [y, y + blockHeight), index bx + blockWidth * by; the block
    /// must lie inside the image (else std::out_of_range).
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    /// Replaces every pixel (colors.size() must be width × height, else std::invalid_argument),
    /// converting as SetPixel does.
    void SetPixels(const std::vector<Color>& colors);
    /// Replaces a block laid out as GetPixels(x, y, w, h) returns it.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& colors);
    /// Sets every pixel to one colour.
    void Fill(Color32 color);

    /// The raw bytes, RGBA per pixel, bottom row first; width × height × 4 of them.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

    bool operator==(const Image&) const = default;

private:
    std::size_t Offset(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

/// One channel in [0, 1] as a byte: clamped, × 255, rounded half to even (NaN gives 0).
std::uint8_t ChannelToByte(float value);
/// A float colour as bytes, each channel through ChannelToByte.
Color32 ToColor32(Color color);
/// Bytes as a float colour, each ÷ 255.
Color ToColor(Color32 color);

}  // namespace engine
