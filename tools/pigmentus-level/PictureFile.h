#pragma once
#include <optional>
#include <string>

#include "engine/image/Image.h"

/// Reading and writing the tool's 512 × 512 PNGs. The tool addresses a file's first row as y = 0
/// (pictures and canvases alike), so rows are turned over from the engine's bottom-up images.
class PictureFile {
public:
    /// The side of every picture and canvas, pixels.
    static constexpr int kSize = 512;

    /// The picture in tool order, or nullopt with *problem set ("does not exist", "is not a PNG
    /// file: …", "is 256 x 256, not 512 x 512"; the size is judged before any decoding).
    static std::optional<engine::Image> Load(const std::string& path, std::string* problem);
    /// Writes an image given in tool order; false with *problem set when it cannot be written.
    static bool Save(const std::string& path, const engine::Image& image, std::string* problem);
    /// The same image with its rows in the opposite order.
    static engine::Image FlipRows(const engine::Image& image);
};
