/*
 * Each button method passes its language constant to Select, which records the choice and then
 * runs the reload callback if one is set. The order matters, since the reload sets the texts
 * again.
 */
#include "game/ui/LanguageSelector.h"

#include "game/LangLocalizer.h"

void LanguageSelector::Awake() { Hide(); }

void LanguageSelector::Show() {}

void LanguageSelector::Hide() {}

void LanguageSelector::SelectEnglish() { Select(LangLocalizer::English); }
void LanguageSelector::SelectJapanese() { Select(LangLocalizer::Japanese); }
void LanguageSelector::SelectChinese() { Select(LangLocalizer::Chinese); }

void LanguageSelector::Select(int language) {
    LangLocalizer::SetLangByUser(language);
    if (reloadScene) reloadScene();
}
