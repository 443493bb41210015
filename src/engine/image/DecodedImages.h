#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Image;

/// The decoded pixels of image files, shared by every texture made from the same file and kept
/// within a memory budget: files are decoded when first drawn or read, not when loaded, and the
/// least recently used are let go (to be decoded again if needed) once the budget is exceeded, as
/// are any not asked for in the last 600 frames.
/// Letting go happens only at EndFrame, so an Image reference taken during a frame stays valid to
/// its end. Main thread only.
class DecodedImages {
public:
    /// The pixels of the PNG file at `path`, decoded now if they are not held; an empty image (the
    /// failure logged once per path until it is let go) when the file cannot be read or decoded.
    static const Image& Get(const std::string& path);
    /// The end of a frame (or of a load outside frames): drops pixels idle for 600 frames, then
    /// the least recently used until the held bytes fit the budget. Pixels used since the last
    /// EndFrame are kept.
    static void EndFrame();
    /// The pixels of `path` are held elsewhere now (a renderer's copy): the next EndFrame drops
    /// them, unless they are asked for again before it.
    static void LetGo(const std::string& path);
    /// Bytes of decoded pixels the cache may keep across frames (default 16 MiB: a level's
    /// background, picture and controls).
    static void SetBudget(std::size_t bytes);
    static std::size_t budget();
    /// Bytes of decoded pixels held now, and how many files were decoded so far.
    static std::size_t heldBytes();
    static std::uint64_t decodes();
};

}  // namespace engine
