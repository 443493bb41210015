/*
 * Turns a button click, or any new touch when dismissOnAnyPress is set, into one dismissal: both
 * routes end in OnTap, where dismissed_ lets only the first start the fade and the delayed
 * destroy.
 */
#include "game/effects/DestroyCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "game/util/CanvasGroupExtensions.h"
#include "game/util/LerpUtil.h"

void DestroyCanvas::Awake() {
    engine::Ref<DestroyCanvas> self(this);
    for (engine::Button* button : gameObject()->GetComponentsInChildren<engine::Button>(true))
        button->onClick.AddListener([self] {
            if (self) self->OnTap();
        });
}

void DestroyCanvas::Update() {
    if (!dismissOnAnyPress || dismissed_) return;
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Began) {
            OnTap();
            return;
        }
}

void DestroyCanvas::OnTap() {
    if (dismissed_) return;
    dismissed_ = true;
    if (canvasGroup) CanvasGroupExtensions::AnimHide(*canvasGroup, *this);
    // Held as a checked reference because the object may already be gone when the delay ends.
    engine::Ref<engine::GameObject> self(gameObject());
    LerpUtil::DelayStart(*this, DestroyDelay, [self] {
        if (self) engine::Destroy(self.get());
    });
}
