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
/// One made FromFile reads its pixels from DecodedImages when they are first needed, so loading
/// it costs nothing and its pixels are shared and bounded; the first write makes them its own.
class Texture2D : public Texture {
public:
    Texture2D() = default;
    /// A width × height texture of transparent black.
    Texture2D(int width, int height);
    explicit Texture2D(Image image, std::string name = "");
    /// A texture of the PNG file at `path`, whose header stated `width` x `height`; decoded on
    /// first use (an empty image then if the file turns out unreadable, logged).
    static Texture2D FromFile(std::string path, int width, int height, std::string name = "");

    /// The CPU pixels; writes through image() need Apply() like any other write. The const
    /// view of a file's texture is valid until the end of the frame.
    const Image& image() const { return pixels(); }
    Image& image();
    const Image& pixels() const override;
    int width() const override;
    int height() const override;

    Color GetPixel(int x, int y) const { return pixels().GetPixel(x, y); }
    void SetPixel(int x, int y, Color color) { image().SetPixel(x, y, color); }
    std::vector<Color> GetPixels() const { return pixels().GetPixels(); }
    void SetPixels(const std::vector<Color>& colors) { image().SetPixels(colors); }
    /// Replaces the whole image (its size may change); needs Apply() like a pixel write.
    void SetImage(Image image) {
        image_ = std::move(image);
        file_.clear();
    }

    /// Marks the CPU pixels as the ones to draw from now on.
    void Apply();
    /// As Apply, when only the texels of `changed` were written since the last Apply (a brush
    /// stamp): a renderer then uploads just those.
    void Apply(const TexelRect& changed);
    /// Starts at 0 and grows by one with every Apply().
    std::uint64_t revision() const override { return revision_; }
    /// Known for the last 32 partial applies after the last whole one.
    std::optional<TexelRect> ChangedSince(std::uint64_t revision) const override;
    /// A file's decoded pixels go at the end of the frame unless read again meanwhile.
    void PixelsUploaded() const override;

private:
    Image image_;
    std::string file_;  // "" once the pixels are image_ (never read from a file, or written)
    int fileWidth_ = 0, fileHeight_ = 0;
    std::uint64_t revision_ = 0;
    // The rects of the partial applies after revision knownFrom_, oldest first.
    std::vector<std::pair<std::uint64_t, TexelRect>> changes_;
    std::uint64_t knownFrom_ = 0;
};

}  // namespace engine
