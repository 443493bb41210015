#pragma once
#include <cstdint>

#include "engine/image/Image.h"

namespace engine {

/// A target the renderer draws into instead of the screen; its contents are a CPU image that can
/// be read back. The renderer bumps the revision whenever it has drawn into it.
class RenderTexture {
public:
    /// width × height pixels (each > 0, else std::invalid_argument), transparent black.
    RenderTexture(int width, int height);

    int width() const { return contents_.width(); }
    int height() const { return contents_.height(); }
    /// What was last drawn into the target.
    const Image& contents() const { return contents_; }
    Image& contents() { return contents_; }
    /// Call after drawing into contents(), so readers and uploaders see a change.
    void MarkChanged() { ++revision_; }
    std::uint64_t revision() const { return revision_; }

private:
    Image contents_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
