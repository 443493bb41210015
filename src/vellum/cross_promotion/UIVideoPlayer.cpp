/*
 * Runs clip playback as a routine whose handle is kept in playing. Awake must have fetched the
 * components before a clip can play. Both Play overloads call Stop first and then start
 * PlayRoutine, so one routine at most drives the video player.
 */
#include "vellum/cross_promotion/UIVideoPlayer.h"

#include <utility>

#include "engine/image/Sprite.h"
#include "engine/math/Rect.h"

namespace Vellum::CrossPromotion {

void UIVideoPlayer::Awake() {
    image = GetComponent<engine::UIImage>();
    videoPlayer = GetComponent<engine::VideoPlayer>();
}

void UIVideoPlayer::Start() {
    if (image) image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void UIVideoPlayer::Play(std::shared_ptr<engine::VideoClip> clip, std::function<void()> onPlayStart) {
    // Ends a routine that may still be waiting for the last clip; it would otherwise go on and run
    // its own callback for the new one.
    Stop();
    if (videoPlayer) videoPlayer->SetClip(std::move(clip));
    playing = StartRoutine(PlayRoutine(std::move(onPlayStart)));
}

void UIVideoPlayer::Play() {
    Stop();
    playing = StartRoutine(PlayRoutine({}));
}

void UIVideoPlayer::Stop() {
    if (playing) StopRoutine(playing);
    playing = {};
    if (videoPlayer) videoPlayer->Stop();
}

engine::Routine UIVideoPlayer::PlayRoutine(std::function<void()> onPlayStart) {
    // Without a video player the routine ends here and onPlayStart is not called.
    if (!videoPlayer) co_return;
    videoPlayer->Prepare();
    while (!videoPlayer->isPrepared()) {
        // Checking at this interval can delay the start by about a tenth of a second after the
        // clip is ready.
        co_await engine::Seconds{WaitTime};
        videoPlayer->Prepare();
    }
    // A sprite over the whole picture: the clip's size may differ from the last one's.
    const auto& texture = videoPlayer->texture();
    if (image)
        image->SetSprite(engine::Sprite::Create(
            texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}));
    videoPlayer->Play();
    if (onPlayStart) onPlayStart();
    while (videoPlayer->isPlaying()) co_await engine::NextFrame{};
}

}  // namespace Vellum::CrossPromotion
