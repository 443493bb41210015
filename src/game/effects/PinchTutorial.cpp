#include "game/effects/PinchTutorial.h"

#include "game/effects/DestroyCanvas.h"
#include "game/effects/UIEffects.h"
#include "game/text/LangLocalizer.h"

void PinchTutorial::SetCaption() {
    if (text) text->SetText(LangLocalizer::Loc("tutorial.zoom"));
    if (hint) hint->SetText(LangLocalizer::Loc("lesson.zoom"));
}

void PinchTutorial::Update() {
    if (dismissed_) return;
    const UIEffects* effects = UIEffects::FindInstance();
    if (!effects || effects->currentFOV >= effects->MaxFOV) return;
    // Zoomed once: the lesson is learnt, the card puts itself away as a tap would.
    dismissed_ = true;
    if (DestroyCanvas* closer = GetComponent<DestroyCanvas>()) closer->OnTap();
}
