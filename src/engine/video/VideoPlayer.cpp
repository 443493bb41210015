/*
 * Steps through a clip's decoded frames and puts the current one into a texture. Prepare borrows
 * the frames from the clip, Play starts the clock and Update advances it; ShowFrame is the one
 * place that writes the texture. The borrowed frames stay valid only while the clip is held, so
 * SetClip drops both together.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    // Stopped without Stop(): rewinding would upload the old clip's first frame only to drop it.
    playing_ = false;
    shownFor_ = 0.0f;
    frame_ = 0;
    clip_ = std::move(clip);
    frames_ = nullptr;
    prepared_ = false;
}

void VideoPlayer::Prepare() {
    if (prepared_ || !clip_) return;
    frames_ = clip_->Frames();
    if (!frames_) return;
    if (!texture_) texture_ = std::make_shared<Texture2D>(frames_->width(), frames_->height());
    prepared_ = true;
    ShowFrame(0);
}

void VideoPlayer::Play() {
    Prepare();
    if (prepared_) playing_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    shownFor_ = 0.0f;
    if (prepared_ && frame_ != 0) ShowFrame(0);
    frame_ = 0;
}

void VideoPlayer::Update() {
    if (!playing_ || !frames_) return;
    const int count = static_cast<int>(frames_->frames.size());
    shownFor_ += Time::unscaledDeltaTime();
    // A long frame (a stall, a paused app) skips whole passes instead of stepping through them.
    const float duration = frames_->Duration();
    // Whole passes end on the same frame, so dropping them changes nothing on show: 5.3 s of a 2 s
    // clip leaves 1.3 s.
    if (isLooping && shownFor_ > duration) shownFor_ = std::fmod(shownFor_, duration);
    int next = frame_;
    // Leftover time carries over: with delays of 0.1 s, 0.25 s at frame 0 leads to frame 2 with
    // 0.05 s used.
    while (shownFor_ >= frames_->delays[static_cast<std::size_t>(next)]) {
        shownFor_ -= frames_->delays[static_cast<std::size_t>(next)];
        if (next + 1 < count) {
            ++next;
        } else if (isLooping) {
            next = 0;
        } else {
            playing_ = false;
            shownFor_ = 0.0f;
            break;
        }
    }
    if (next != frame_) ShowFrame(next);
}

void VideoPlayer::ShowFrame(int index) {
    frame_ = index;
    texture_->SetImage(frames_->frames[static_cast<std::size_t>(index)]);
    texture_->Apply();
}

}  // namespace engine
