#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/image/Image.h"

namespace engine {

/// PNG encoding and decoding of Images (any PNG colour type and depth in; 8-bit RGBA out). Rows
/// are flipped so the file's top row becomes the image's top row (y = height - 1). Failures give
/// nullopt or false, a logged error, and the reason in *error when error is given.
namespace Png {

/// Decodes PNG bytes.
std::optional<Image> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
/// Encodes an image as an RGBA PNG.
std::optional<std::vector<std::uint8_t>> Encode(const Image& image, std::string* error = nullptr);
/// Reads and decodes a PNG file.
std::optional<Image> Load(const std::string& path, std::string* error = nullptr);
/// Encodes and writes a PNG file, replacing it atomically.
bool Save(const std::string& path, const Image& image, std::string* error = nullptr);

/// Images larger than this many pixels are refused, so a forged header cannot exhaust memory.
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

}  // namespace Png
}  // namespace engine
