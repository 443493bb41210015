/*
 * Presses the three language buttons of one selector in turn and checks after each press that the
 * reload callback, the stored user setting and the localized text agree. The cases share one world
 * and one selector, so each press after the first starts from the state the previous one left.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/World.h"
#include "game/text/LangLocalizer.h"
#include "game/text/LanguageFixture.h"
#include "game/text/LanguageSelector.h"

namespace {

using LanguageSelectorTest = LanguageFixture;

TEST_F(LanguageSelectorTest, EachButtonStoresItsLanguageAndReloadsOnce) {
    struct Case {
        void (LanguageSelector::*button)();
        int expected;
        const char* doneText;
    };
    const std::vector<Case> cases = {
        {&LanguageSelector::SelectJapanese, LangLocalizer::Japanese, "OK"},
        {&LanguageSelector::SelectChinese, LangLocalizer::Chinese, "OK"},
        {&LanguageSelector::SelectEnglish, LangLocalizer::English, "DONE"},
    };
    engine::testing::World world({.freshDataDirectory = false});
    auto* selector = engine::GameObject::Create("LanguageSelector")->AddComponent<LanguageSelector>();
    int reloads = 0;
    selector->reloadScene = [&] { ++reloads; };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].expected);
        (selector->*cases[i].button)();
        // The count is cumulative because the selector is shared: after the case at index 2 it
        // must be 3.
        EXPECT_EQ(reloads, static_cast<int>(i) + 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(LangLocalizer::LangSettingByUserKey)), cases[i].expected);
        EXPECT_EQ(LangLocalizer::Loc("play.done"), cases[i].doneText);
    }
}

}  // namespace
