/*
 * Starts one routine that fades the canvas group on the same object in and out, using
 * LerpUtil::Lerp for both halves, until the group is gone.
 */
#include "game/util/BlinkCanvas.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/util/LerpUtil.h"

namespace {

constexpr float HoldSeconds = 0.1f;

engine::Routine Blink(engine::Ref<engine::CanvasGroup> group, float interval) {
    auto alphaTo = [group](float from, float to) {
        return [group, from, to](float t) {
            if (group) group->SetAlpha(from + (to - from) * t);
        };
    };
    // Checked once per cycle; the lambda makes its own check because the group can vanish
    // mid-fade. With the default interval of 0.5 a cycle takes about 0.5 + 0.1 + 0.5 = 1.1
    // seconds, with no hold at alpha 0.
    while (group) {
        engine::Routine fadeIn = LerpUtil::Lerp(interval, alphaTo(0.0f, 1.0f));
        co_await fadeIn;
        co_await engine::Seconds{HoldSeconds};
        engine::Routine fadeOut = LerpUtil::Lerp(interval, alphaTo(1.0f, 0.0f));
        co_await fadeOut;
        // A zero interval would spin without ever yielding.
        if (interval <= 0.0f) co_await engine::NextFrame{};
    }
}

}  // namespace

void BlinkCanvas::Start() {
    StartRoutine(Blink(engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>()), blinkInterval));
}
