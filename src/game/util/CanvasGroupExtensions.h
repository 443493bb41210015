#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"

/// Showing and hiding a canvas group, at once or with a 0.2 s fade.
class CanvasGroupExtensions {
public:
    static constexpr float FadeSeconds = 0.2f;

    /// Alpha 1, blocks input, interactable.
    static void Show(engine::CanvasGroup& canvasGroup);
    /// Alpha 0, no input, not interactable.
    static void Hide(engine::CanvasGroup& canvasGroup);
    /// Blocks input at once, fades in on `runner`, then Show.
    static engine::RoutineHandle AnimShow(engine::CanvasGroup& canvasGroup, engine::Component& runner);
    /// Stops input at once, fades out on `runner`, then Hide.
    static engine::RoutineHandle AnimHide(engine::CanvasGroup& canvasGroup, engine::Component& runner);
};
