/*
 * Holds the frames of a clip, either handed over ready or decoded from a GIF on demand.
 * FromResource only records the path; the first Frames call then resolves the file, reads it and
 * decodes it. The result, or the failure, is kept for later calls, and the returned pointer stays
 * owned by the clip.
 */
#include "engine/video/VideoClip.h"

#include <span>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/StoredFile.h"
#include "engine/resources/Resources.h"

namespace engine {

std::shared_ptr<VideoClip> VideoClip::FromResource(std::string path) {
    std::shared_ptr<VideoClip> clip(new VideoClip());
    const auto slash = path.find_last_of('/');
    // Taken before path is moved from below; "video/intro" gives "intro", and a path without a
    // slash is its own name.
    clip->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    clip->path_ = std::move(path);
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromFrames(std::string name, AnimatedImage frames) {
    std::shared_ptr<VideoClip> clip(new VideoClip());
    clip->name_ = std::move(name);
    clip->frames_ = std::make_unique<AnimatedImage>(std::move(frames));
    clip->attempted_ = true;
    return clip;
}

const AnimatedImage* VideoClip::Frames() {
    if (frames_ || attempted_) return frames_.get();
    // Set before the work so that each failure below is final: later calls return null without
    // touching the file again.
    attempted_ = true;
    const auto file = Resources::Resolve(path_, {".gif"});
    if (!file) {
        Log::Warning("VideoClip: no clip " + path_ + ".gif");
        return nullptr;
    }
    // The file the lookup found, read once and no larger than a clip may be.
    const StoredRead read = ReadStoredFile(*file, AnimatedImages::kMaxFileBytes);
    std::string error = read.Ok() ? "" : read.reason;
    auto decoded =
        read.Ok() ? AnimatedImages::Decode(
                        std::span(reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size()), &error)
                  : std::nullopt;
    if (!decoded) {
        Log::Warning("VideoClip: " + path_ + ".gif not played: " + (error.empty() ? "unreadable" : error));
        return nullptr;
    }
    frames_ = std::make_unique<AnimatedImage>(std::move(*decoded));
    return frames_.get();
}

}  // namespace engine
