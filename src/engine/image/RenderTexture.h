#pragma once
#include <cstdint>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"

namespace engine {

/// A target the renderer draws into instead of the screen; its contents are a CPU image that can
/// be read back. The renderer bumps the revision whenever it has drawn into it.
class RenderTexture : public Texture {
public:
    /// width × height pixels (each > 0, else std::invalid_argument), transparent black.
    RenderTexture(int width, int height);

    /// What was last drawn into the target.
    const Image& contents() const { return contents_; }
    Image& contents() { return contents_; }
    const Image& pixels() const override { return contents_; }
    /// Call after drawing into contents(), so readers and uploaders see a change.
    void MarkChanged() { ++revision_; }
    std::uint64_t revision() const override { return revision_; }

private:
    Image contents_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
