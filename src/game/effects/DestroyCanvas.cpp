#include "game/effects/DestroyCanvas.h"

#include "engine/core/GameObject.h"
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

void DestroyCanvas::OnTap() {
    if (canvasGroup) CanvasGroupExtensions::AnimHide(*canvasGroup, *this);
    engine::Ref<engine::GameObject> self(gameObject());
    LerpUtil::DelayStart(*this, DestroyDelay, [self] {
        if (self) engine::Destroy(self.get());
    });
}
