/*
 * Puts the localized string for the zoom tutorial into the caption, if one is attached.
 */
#include "game/ui/PinchTutorial.h"

#include "game/LangLocalizer.h"

void PinchTutorial::SetCaption() {
    if (text) text->SetText(LangLocalizer::Loc("tutorial.zoom"));
}
