#include "game/effects/StorageNotice.h"

#include "engine/io/StorageHealth.h"
#include "game/text/LangLocalizer.h"

void StorageNotice::Awake() { Follow(); }

void StorageNotice::Update() { Follow(); }

void StorageNotice::Follow() {
    const bool failing = engine::StorageHealth::WritesFailing();
    if (!badge || badge->activeSelf() == failing) return;
    // Looked up when it appears, so it speaks the language chosen since the last time.
    if (failing && text) text->SetText(LangLocalizer::Loc(TextId));
    badge->SetActive(failing);
}
