#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIImage.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace Vellum::CrossPromotion {

/// Plays a clip into the UI image on its own object: prepares it, then points the image at the
/// video player's picture and starts it, telling the caller when the first frame is up.
class UIVideoPlayer : public engine::Component {
public:
    /// Seconds between checks whether the clip is prepared.
    static constexpr float WaitTime = 0.1f;

    /// Taken from its own object when it wakes.
    engine::UIImage* image = nullptr;
    engine::VideoPlayer* videoPlayer = nullptr;

    /// Stops, sets the clip, and plays it; onPlayStart runs when its first frame is shown.
    void Play(std::shared_ptr<engine::VideoClip> clip, std::function<void()> onPlayStart);
    /// Stops, then plays the clip already set, with no callback.
    void Play();
    /// Ends the playback routine, if any, and stops the video player.
    void Stop();

    void Awake() override;
    /// The image shows the picture unchanged: opaque white.
    void Start() override;

private:
    engine::Routine PlayRoutine(std::function<void()> onPlayStart);

    engine::RoutineHandle playing;
};

}  // namespace Vellum::CrossPromotion
