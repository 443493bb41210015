#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/math/Color.h"

namespace engine {

/// An image the renderer can draw. Pixel writes change the CPU copy at once; Apply() bumps the
/// revision, which is how a renderer knows to upload again (it uploads only when the revision moved).
class Texture2D : public Texture {
public:
    Texture2D() = default;
    /// A width × height texture of transparent black.
    Texture2D(int width, int height);
    explicit Texture2D(Image image, std::string name = "");

    /// The CPU pixels; writes through image() need Apply() like any other write.
    const Image& image() const { return image_; }
    Image& image() { return image_; }
    const Image& pixels() const override { return image_; }

    Color GetPixel(int x, int y) const { return image_.GetPixel(x, y); }
    void SetPixel(int x, int y, Color color) { image_.SetPixel(x, y, color); }
    std::vector<Color> GetPixels() const { return image_.GetPixels(); }
    void SetPixels(const std::vector<Color>& colors) { image_.SetPixels(colors); }
    /// Replaces the whole image (its size may change); needs Apply() like a pixel write.
    void SetImage(Image image) { image_ = std::move(image); }

    /// Marks the CPU pixels as the ones to draw from now on.
    void Apply() { ++revision_; }
    /// Starts at 0 and grows by one with every Apply().
    std::uint64_t revision() const override { return revision_; }

private:
    Image image_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
