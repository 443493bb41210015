/*
 * Sets a canvas group's alpha, raycast blocking and interactivity together, either at once or
 * around a fade. The animated calls change input first and start Fade on the runner; Fade ends in
 * the immediate Show or Hide, so both ways reach the same final state.
 */
#include "game/util/CanvasGroupExtensions.h"

#include "engine/core/Object.h"
#include "game/util/LerpUtil.h"

namespace {

// The fade starts at the given alpha, not the group's current one: AnimHide on a half-visible
// group first jumps to 1.
engine::Routine Fade(engine::Ref<engine::CanvasGroup> group, float from, float to, bool showAtEnd) {
    engine::Routine fade = LerpUtil::Lerp(CanvasGroupExtensions::FadeSeconds, [group, from, to](float t) {
        if (group) group->SetAlpha(from + (to - from) * t);
    });
    co_await fade;
    // The group may have gone with its object while the fade ran.
    if (!group) co_return;
    if (showAtEnd) {
        CanvasGroupExtensions::Show(*group);
    } else {
        CanvasGroupExtensions::Hide(*group);
    }
}

}  // namespace

void CanvasGroupExtensions::Show(engine::CanvasGroup& canvasGroup) {
    canvasGroup.SetAlpha(1.0f);
    canvasGroup.SetBlocksRaycasts(true);
    canvasGroup.SetInteractable(true);
}

void CanvasGroupExtensions::Hide(engine::CanvasGroup& canvasGroup) {
    canvasGroup.SetAlpha(0.0f);
    canvasGroup.SetBlocksRaycasts(false);
    canvasGroup.SetInteractable(false);
}

engine::RoutineHandle CanvasGroupExtensions::AnimShow(engine::CanvasGroup& canvasGroup, engine::Component& runner) {
    // Interactable is left as it was until the closing Show, so a hidden group catches raycasts
    // during the fade but isn't yet interactive.
    canvasGroup.SetBlocksRaycasts(true);
    return runner.StartRoutine(Fade(engine::Ref<engine::CanvasGroup>(&canvasGroup), 0.0f, 1.0f, true));
}

engine::RoutineHandle CanvasGroupExtensions::AnimHide(engine::CanvasGroup& canvasGroup, engine::Component& runner) {
    // Both flags go off before the fade, so the group takes no input while it is still visible.
    canvasGroup.SetBlocksRaycasts(false);
    canvasGroup.SetInteractable(false);
    return runner.StartRoutine(Fade(engine::Ref<engine::CanvasGroup>(&canvasGroup), 1.0f, 0.0f, false));
}
