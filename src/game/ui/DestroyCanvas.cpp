/*
 * A tap starts the canvas group's fade-out and a timer on this component, which destroys the
 * object after DestroyDelay.
 */
#include "game/ui/DestroyCanvas.h"

#include "engine/core/GameObject.h"
#include "game/util/CanvasGroupExtensions.h"
#include "game/util/LerpUtil.h"

void DestroyCanvas::OnTap() {
    if (canvasGroup) CanvasGroupExtensions::AnimHide(*canvasGroup, *this);
    // The callback runs later, so it holds a reference it can test for an object already gone.
    engine::Ref<engine::GameObject> self(gameObject());
    LerpUtil::DelayStart(*this, DestroyDelay, [self] {
        if (self) engine::Destroy(self.get());
    });
}
