#pragma once
#include <memory>
#include <string>

#include "engine/image/AnimatedImage.h"

namespace engine {

/// A short clip packed with the app: an animated picture resource (path + ".gif"), decoded when
/// first prepared and kept for every player that shows it. Main thread only.
class VideoClip {
public:
    /// A clip of the resource at `path` (without extension); nothing is read yet.
    static std::shared_ptr<VideoClip> FromResource(std::string path);
    /// A clip already decoded (tests, generated clips), named `name`.
    static std::shared_ptr<VideoClip> FromFrames(std::string name, AnimatedImage frames);

    /// The asset's name: the last part of its resource path.
    const std::string& name() const { return name_; }
    /// The resource path it reads; "" for a clip made from frames.
    const std::string& path() const { return path_; }

    /// The decoded frames, reading and decoding the resource on the first call; nullptr when it
    /// is missing or cannot be decoded (logged on the first attempt only).
    const AnimatedImage* Frames();

private:
    VideoClip() = default;

    std::string path_;
    std::string name_;
    std::unique_ptr<AnimatedImage> frames_;
    bool attempted_ = false;
};

}  // namespace engine
