#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/Image.h"
#include "engine/math/Color.h"

namespace engine {

/// An image the renderer can draw. Pixel writes change the CPU copy at once; Apply() bumps the
/// revision, which is how a renderer knows to upload again (it uploads only when the revision moved).
class Texture2D {
public:
    Texture2D() = default;
    /// A width × height texture of transparent black.
    Texture2D(int width, int height);
    explicit Texture2D(Image image, std::string name = "");

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// The CPU pixels; writes through image() need Apply() like any other write.
    const Image& image() const { return image_; }
    Image& image() { return image_; }

    Color GetPixel(int x, int y) const { return image_.GetPixel(x, y); }
    void SetPixel(int x, int y, Color color) { image_.SetPixel(x, y, color); }
    std::vector<Color> GetPixels() const { return image_.GetPixels(); }
    void SetPixels(const std::vector<Color>& colors) { image_.SetPixels(colors); }
    /// Replaces the whole image (its size may change); needs Apply() like a pixel write.
    void SetImage(Image image) { image_ = std::move(image); }

    /// Marks the CPU pixels as the ones to draw from now on.
    void Apply() { ++revision_; }
    /// Starts at 0 and grows by one with every Apply().
    std::uint64_t revision() const { return revision_; }

private:
    Image image_;
    std::string name_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
