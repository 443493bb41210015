#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/image/Image.h"

namespace engine {

/// A rectangle of texels in image coordinates (x from the left, y from the bottom row).
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

/// Anything a material can draw from: a texture made on the CPU (Texture2D) or a render target
/// (RenderTexture). A renderer re-uploads pixels() only when revision() has moved.
class Texture {
public:
    virtual ~Texture() = default;

    /// Pixels; known without decoding a texture whose pixels come from a file.
    virtual int width() const { return pixels().width(); }
    virtual int height() const { return pixels().height(); }
    /// The pixels to draw, bottom row first.
    virtual const Image& pixels() const = 0;
    /// Grows whenever pixels() changed in a way the renderer must see.
    virtual std::uint64_t revision() const = 0;
    /// The texels that changed after `revision` (an empty rect: none), when the texture knows;
    /// nullopt when anything may have changed. Lets a renderer upload only the changed part.
    virtual std::optional<TexelRect> ChangedSince(std::uint64_t) const { return std::nullopt; }
    /// A renderer now holds a whole copy of pixels(): pixels that can be read again (from a file)
    /// need not stay in memory twice.
    virtual void PixelsUploaded() const {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

protected:
    Texture() = default;
    explicit Texture(std::string name) : name_(std::move(name)) {}
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;

private:
    std::string name_;
};

}  // namespace engine
