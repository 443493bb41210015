#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/image/Texture2D.h"
#include "engine/video/VideoClip.h"

namespace engine {

/// Plays a clip into a texture that UI images show: Prepare decodes it, Play runs its frames on
/// unscaled time (a clip runs at its own pace whatever the game's time scale), Stop rewinds.
class VideoPlayer : public Component {
public:
    /// Starts over after the last frame; otherwise holds it and stops playing.
    bool isLooping = true;

    const std::shared_ptr<VideoClip>& clip() const { return clip_; }
    /// Replaces the clip: stops, and the player is unprepared until Prepare.
    void SetClip(std::shared_ptr<VideoClip> clip);

    /// Decodes the clip (once per clip) and shows its first frame in texture(). A clip that cannot
    /// be decoded leaves the player unprepared.
    void Prepare();
    bool isPrepared() const { return prepared_; }
    /// Between Play and Stop, or the last frame of a clip that does not loop.
    bool isPlaying() const { return playing_; }
    /// Plays from the current frame, preparing first when needed (nothing when that fails).
    void Play();
    /// Stops and goes back to the first frame.
    void Stop();

    /// The frame on show, the clip's size; null until the player was first prepared. The same
    /// texture for the player's life, so an image pointed at it follows every clip.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    /// Index of the frame on show.
    int frame() const { return frame_; }

    void Update() override;

private:
    void ShowFrame(int index);

    std::shared_ptr<VideoClip> clip_;
    std::shared_ptr<Texture2D> texture_;
    const AnimatedImage* frames_ = nullptr;  // owned by clip_
    bool prepared_ = false;
    bool playing_ = false;
    int frame_ = 0;
    float shownFor_ = 0.0f;  // unscaled seconds the current frame has been up
};

}  // namespace engine
