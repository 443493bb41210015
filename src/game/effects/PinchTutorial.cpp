#include "game/effects/PinchTutorial.h"

#include "game/text/LangLocalizer.h"

void PinchTutorial::SetCaption() {
    if (text) text->SetText(LangLocalizer::Loc("tutorial.zoom"));
}
