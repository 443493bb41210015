#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/image/Image.h"

namespace engine {

/// PNG encoding and decoding of Images (any PNG colour type and depth in; 8-bit RGBA out). Rows
/// are flipped so the file's top row becomes the image's top row (y = height - 1). Failures give
/// nullopt or false, a logged error, and the reason in *error when error is given; none throws.
namespace Png {

/// Images wider or taller than this many pixels are refused: it bounds libpng's row buffers.
inline constexpr int kMaxSide = 16384;
/// Images of more pixels than this (64 MiB decoded) are refused, so a forged header cannot
/// exhaust memory. Our largest picture, a background, is 1080 x 1920.
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 24;
/// PNG files larger than this are not read (bytes).
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

/// Width and height in pixels, as a PNG's header states them.
struct Size {
    int width = 0;
    int height = 0;
};

/// The size a PNG's header (its IHDR chunk) states, read from the first 33 bytes without
/// decoding anything, so a caller can refuse a picture before paying for its pixels. nullopt
/// (not logged) when the bytes do not start like a PNG.
std::optional<Size> ReadSize(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

/// Decodes PNG bytes. The header is checked against kMaxSide and kMaxPixels before any pixel
/// memory is allocated or any image data inflated.
std::optional<Image> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
/// Encodes an image as an RGBA PNG.
std::optional<std::vector<std::uint8_t>> Encode(const Image& image, std::string* error = nullptr);
/// Reads (a regular file of at most kMaxFileBytes, never blocking) and decodes a PNG file.
std::optional<Image> Load(const std::string& path, std::string* error = nullptr);
/// Encodes and writes a PNG file, replacing it atomically.
bool Save(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace Png
}  // namespace engine
