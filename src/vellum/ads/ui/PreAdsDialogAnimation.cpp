/*
 * Runs the notice's two motions as separate routines that share only the dialog's activation: the
 * icon's drop and bounces, and the gauge's fill. OnShown activates the object and starts both;
 * OnHidden deactivates it. The icon's bounce is a chain of AnimateTransform moves, each relative
 * to the pose the last one left, so it has to begin from the remembered rest pose.
 */
#include "vellum/ads/ui/PreAdsDialogAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Vellum::Ads {

void PreAdsDialogAnimation::Awake() { RememberRestPose(); }

void PreAdsDialogAnimation::RememberRestPose() {
    // Taken once only: a notice hidden in mid-bounce leaves the icon off its rest, and reading the
    // pose again at the next showing would make that offset permanent. An icon assigned after
    // Awake is picked up when AnimateIcon calls this.
    if (restPoseKnown || !icon) return;
    initialPosition = icon->anchoredPosition();
    initialRotation = icon->transform().localEulerAngles();  // already within [0, 360)
    restPoseKnown = true;
}

void PreAdsDialogAnimation::RemapReferences(const engine::CloneMap& map) {
    icon = map.Remap(icon);
    gauge = map.Remap(gauge);
}

float PreAdsDialogAnimation::Ease(Easing ease, float t) {
    switch (ease) {
        case Easing::In: return t * t;
        // InOut joins the two halves at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Easing::Out: return 1.0f - (1.0f - t) * (1.0f - t);
        case Easing::InOut: return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
    }
    return t;
}

float PreAdsDialogAnimation::GaugeRatio(float elapsed, float duration) {
    if (duration <= 0.0f || elapsed >= duration) return 1.0f;
    const float quarter = duration / 4.0f;
    // With a duration of 1 s, 0.125 s gives 0.25 x 0.75 = 0.1875, while 0.5 s is in the second
    // phase and gives 0.75 + 0.25 x 0.25 = 0.8125.
    if (elapsed < quarter) return std::min(std::pow(elapsed / quarter, 2.0f), 1.0f) * 0.75f;
    // The whole duration's clock, not restarted: the second phase opens a little above 0.75.
    return 0.75f + std::min(std::pow(elapsed / duration, 2.0f), 1.0f) * 0.25f;
}

void PreAdsDialogAnimation::OnShown(AdType, float delay) {
    gameObject()->SetActive(true);
    // A delay of 3 s gives the icon 0.9 s and the gauge 3 s; a delay of 0.5 s gives both 0.5 s.
    StartRoutine(AnimateIcon(std::min(delay, MaxIconSeconds)));
    StartRoutine(AnimateGauge(delay));
}

void PreAdsDialogAnimation::OnStarted(AdType) {}

void PreAdsDialogAnimation::OnHidden(AdType) { gameObject()->SetActive(false); }

engine::Routine PreAdsDialogAnimation::AnimateTransform(engine::Ref<engine::RectTransform> rect,
                                                        engine::Vector2 deltaPosition, float deltaRotation,
                                                        float duration, Easing ease) {
    if (!rect) co_return;
    const engine::Vector2 fromPosition = rect->anchoredPosition();
    const engine::Vector3 fromRotation = rect->transform().localEulerAngles();
    const engine::Vector2 toPosition = fromPosition + deltaPosition;
    // The target is the angle just read plus the delta, so a reading of 352.5 instead of -7.5
    // still turns the short way.
    const engine::Vector3 toRotation = fromRotation + engine::Vector3{0.0f, 0.0f, deltaRotation};
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        // The rect may have gone while the routine waited for the frame.
        if (!rect) co_return;
        elapsed += engine::Time::unscaledDeltaTime();
        const float t = std::clamp(Ease(ease, elapsed / duration), 0.0f, 1.0f);
        rect->SetAnchoredPosition(fromPosition + (toPosition - fromPosition) * t);
        rect->transform().SetLocalEulerAngles(fromRotation + (toRotation - fromRotation) * t);
    }
    // The last frame can overshoot, and Out then falls back (1.5 eases to 0.75), so the exact end
    // is written here. A zero duration skips the loop and lands here at once.
    rect->SetAnchoredPosition(toPosition);
    rect->transform().SetLocalEulerAngles(toRotation);
}

engine::Routine PreAdsDialogAnimation::AnimateIcon(float duration) {
    RememberRestPose();
    if (!icon) {
        co_await engine::SecondsRealtime{duration};
        co_return;
    }
    icon->SetAnchoredPosition(initialPosition + engine::Vector2{0.0f, DropHeight});
    icon->transform().SetLocalEulerAngles(initialRotation + engine::Vector3{0.0f, 0.0f, StartTilt});
    // The steps last five times s plus two halves, six in all: 0.9 s makes s 0.15 s.
    const float s = duration / 6.0f;
    struct Step {
        float rise, turn, seconds;
        Easing ease;
    };
    // A drop, then two smaller bounces, rocking about the rest angle; the steps add up to the
    // start offsets, so the icon ends exactly at rest.
    const Step steps[] = {{-256.0f, 0.0f, s, Easing::In},       {0.0f, -15.0f, s / 2, Easing::InOut},
                          {128.0f, 7.5f, s, Easing::Out},       {-128.0f, 6.0f, s, Easing::In},
                          {0.0f, -12.0f, s / 2, Easing::InOut}, {64.0f, 6.0f, s, Easing::Out},
                          {-64.0f, 0.0f, s, Easing::In}};
    for (const Step& step : steps) {
        // Kept in a local before it is awaited (a GCC 12 coroutine fault otherwise).
        engine::Routine move = AnimateTransform(icon, {0.0f, step.rise}, step.turn, step.seconds, step.ease);
        co_await move;
    }
}

engine::Routine PreAdsDialogAnimation::AnimateGauge(float duration) {
    if (!gauge) {
        co_await engine::SecondsRealtime{duration};
        co_return;
    }
    gauge->SetRatio(0.0f);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        if (!gauge) co_return;
        elapsed += engine::Time::unscaledDeltaTime();
        gauge->SetRatio(GaugeRatio(elapsed, duration));
    }
    // A zero or negative duration never enters the loop, so this alone fills the gauge.
    gauge->SetRatio(1.0f);
}

}  // namespace Vellum::Ads
