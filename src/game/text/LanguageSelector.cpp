/*
 * Drives the language panel through its canvas group and hands each button's choice to Select.
 * Select stores the language before it runs the reload callback, because the texts set again by
 * the reload must read the new choice.
 */
#include "game/text/LanguageSelector.h"

#include "game/text/LangLocalizer.h"
#include "game/util/CanvasGroupExtensions.h"

void LanguageSelector::Awake() { Hide(); }

void LanguageSelector::Start() {
    // Show may already have run since Awake; the flag keeps such a panel open.
    if (!shown_) Hide();
}

void LanguageSelector::Show() {
    shown_ = true;
    if (canvasGroup) CanvasGroupExtensions::Show(*canvasGroup);
}

void LanguageSelector::Hide() {
    shown_ = false;
    if (canvasGroup) CanvasGroupExtensions::Hide(*canvasGroup);
}

void LanguageSelector::SelectEnglish() { Select(LangLocalizer::English); }
void LanguageSelector::SelectJapanese() { Select(LangLocalizer::Japanese); }
void LanguageSelector::SelectChinese() { Select(LangLocalizer::Chinese); }

void LanguageSelector::Select(int language) {
    LangLocalizer::SetLangByUser(language);
    if (reloadScene) reloadScene();
}
