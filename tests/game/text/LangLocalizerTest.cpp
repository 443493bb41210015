/*
 * Checks how the localizer settles on a language and turns text ids into strings. The language can
 * come from a run-only override, the player's stored choice or the device locale, and the tests
 * set these against each other to pin down which one wins. The fixture starts each of its tests on
 * an English locale with an empty preference file. Because the localizer keeps process-wide state,
 * tests that change the locale or the stored entry reset the process statics before they read the
 * language again. The formatting and code-lookup tests need none of this and run without the
 * fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ProcessResets.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/text/LangLocalizer.h"
#include "game/text/LanguageFixture.h"

namespace {

using DeviceLanguageTest = LanguageFixture;

TEST_F(DeviceLanguageTest, LocaleDecidesTheLanguageAndOtherChineseFallsBackToEnglish) {
    struct Case {
        const char* lang;
        int expected;
        const char* failText;
    };
    // Both spellings, with underscore or hyphen, and a missing encoding suffix must work. Chinese
    // is chosen by region or script: CN, SG and Hans get the Chinese column, while TW, HK and Hant
    // get English like any unsupported locale.
    const std::vector<Case> cases = {
        {"ja_JP.UTF-8", LangLocalizer::Japanese, "残念！"},
        {"zh_CN.UTF-8", LangLocalizer::Chinese, "差太多了..."},
        {"zh_SG", LangLocalizer::Chinese, "差太多了..."},
        {"zh-Hans", LangLocalizer::Chinese, "差太多了..."},
        {"zh_TW.UTF-8", LangLocalizer::English, "Too different..."},
        {"zh_HK", LangLocalizer::English, "Too different..."},
        {"zh-Hant", LangLocalizer::English, "Too different..."},
        {"fr_FR.UTF-8", LangLocalizer::English, "Too different..."},
        {"C", LangLocalizer::English, "Too different..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        SetLocale(c.lang);
        // Makes the localizer decide afresh; a language settled in the previous case could
        // otherwise carry over into this one.
        engine::ProcessResets::RunAll();
        EXPECT_EQ(LangLocalizer::CurrentLanguage(), c.expected);
        EXPECT_EQ(LangLocalizer::Loc("play.fail"), c.failText);
    }
}

TEST_F(DeviceLanguageTest, LcAllWinsOverLcMessagesAndLang) {
    // Each variable names a different language, so the result shows which one was read. With
    // LC_ALL gone the answer is English from LC_MESSAGES, not Chinese from LANG.
    setenv("LANG", "zh_CN.UTF-8", 1);
    setenv("LC_MESSAGES", "en_GB.UTF-8", 1);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(LangLocalizer::DeviceLanguage(), LangLocalizer::Japanese);
    unsetenv("LC_ALL");
    EXPECT_EQ(LangLocalizer::DeviceLanguage(), LangLocalizer::English);
}

using LocTest = LanguageFixture;

TEST_F(LocTest, UnknownIdComesBackUnchangedEvenWithParameters) {
    EXPECT_EQ(LangLocalizer::Loc("no.such.text"), "no.such.text");
    // The id itself contains a placeholder, yet it does not become "no.such.3": parameters are not
    // applied to an id that has no text.
    EXPECT_EQ(LangLocalizer::Loc("no.such.{0}", 3, "x"), "no.such.{0}");
    EXPECT_EQ(LangLocalizer::Loc(""), "");
}

TEST_F(LocTest, EachLanguagePicksItsColumn) {
    struct Case {
        int language;
        const char* id;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {LangLocalizer::English, "play.done", "DONE"},
        {LangLocalizer::Japanese, "play.done", "OK"},
        {LangLocalizer::English, "rank.7", "Pigmentus reborn"},
        {LangLocalizer::Japanese, "rank.7", "ピグメンタスの再来"},
        {LangLocalizer::Chinese, "rank.7", "皮格门再世"},
        {LangLocalizer::Japanese, "palette.shellfish", "貝がら"},
        {LangLocalizer::Chinese, "unlock.earned", "解锁！"},
        {LangLocalizer::Chinese, "tutorial.zoom", "怎样放大"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " in " + std::to_string(c.language));
        // No reset is needed between cases, since each call replaces the run language set before
        // it.
        LangLocalizer::SetRunLanguage(c.language);
        EXPECT_EQ(LangLocalizer::Loc(c.id), c.expected);
    }
}

TEST(LangLocalizerFormat, PlaceholdersTakeParametersAndOddOnesStayAsWritten) {
    struct Case {
        const char* pattern;
        std::vector<std::string> params;
        const char* expected;
    };
    // Parameters are matched by index, so they may appear in any order and repeat. Doubled braces
    // give literal ones: "{{0}}" becomes "{0}" even though parameter 0 exists. An index past the
    // list, a negative or non-numeric one, or a missing closing brace leaves the text as it
    // stands.
    const std::vector<Case> cases = {
        {"{0}/{1}", {"2", "3"}, "2/3"},
        {"{1} before {0}, {0} again", {"a", "b"}, "b before a, a again"},
        {"{2} has no parameter", {"a"}, "{2} has no parameter"},
        {"{{0}} is literal", {"a"}, "{0} is literal"},
        {"unclosed {0", {"a"}, "unclosed {0"},
        {"{x} is no index", {"a"}, "{x} is no index"},
        {"{-1}", {"a"}, "{-1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(LangLocalizer::FormatText(c.pattern, c.params), c.expected);
    }
}

TEST(LangLocalizerCodes, CommandLineCodes) {
    EXPECT_EQ(LangLocalizer::LanguageOfCode("en"), LangLocalizer::English);
    EXPECT_EQ(LangLocalizer::LanguageOfCode("ja"), LangLocalizer::Japanese);
    EXPECT_EQ(LangLocalizer::LanguageOfCode("zh"), LangLocalizer::Chinese);
    // An unknown or empty code gives no value rather than falling back to English, so callers must
    // check before dereferencing.
    EXPECT_EQ(LangLocalizer::LanguageOfCode("fr"), std::nullopt);
    EXPECT_EQ(LangLocalizer::LanguageOfCode(""), std::nullopt);
}

using ChoiceTest = LanguageFixture;

TEST_F(ChoiceTest, JapaneseChoiceOnEnglishDevicePersistsAcrossRestart) {
    ASSERT_EQ(LangLocalizer::Loc("play.fail"), "Too different...");
    LangLocalizer::SetLangByUser(LangLocalizer::Japanese);
    EXPECT_EQ(LangLocalizer::Loc("play.fail"), "残念！");

    // A process with another preference file shows that the choice lives in the file, not in memory.
    engine::ProcessResets::RunAll();
    engine::PlayerPrefs::Open((dir_ / "other.json").string());
    EXPECT_EQ(LangLocalizer::Loc("play.fail"), "Too different...");

    RestartProcess();
    EXPECT_EQ(LangLocalizer::CurrentLanguage(), LangLocalizer::Japanese);
    EXPECT_EQ(LangLocalizer::Loc("play.fail"), "残念！");
}

TEST_F(ChoiceTest, StoredChoiceBeatsDeviceAndDamagedEntryFallsBackToDevice) {
    // A Japanese device keeps the fallback apart from the English default: the out-of-range
    // entries 5 and -1 must give Japanese.
    SetLocale("ja_JP.UTF-8");
    struct Case {
        int stored;
        int expected;
    };
    const std::vector<Case> cases = {
        {LangLocalizer::English, LangLocalizer::English},
        {LangLocalizer::Chinese, LangLocalizer::Chinese},
        {LangLocalizer::Japanese, LangLocalizer::Japanese},
        {5, LangLocalizer::Japanese},
        {-1, LangLocalizer::Japanese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetInt(std::string(LangLocalizer::LangSettingByUserKey), c.stored);
        engine::ProcessResets::RunAll();
        EXPECT_EQ(LangLocalizer::CurrentLanguage(), c.expected);
    }
}

TEST_F(ChoiceTest, RunLanguageIsNotStoredAndEndsWithThePlayersChoice) {
    LangLocalizer::SetLangByUser(LangLocalizer::Japanese);
    LangLocalizer::SetRunLanguage(*LangLocalizer::LanguageOfCode("zh"));
    EXPECT_EQ(LangLocalizer::Loc("rank.fans"), "粉丝");
    // The run language changes what is displayed, but the stored entry still holds Japanese, which
    // is what the restart below brings back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(LangLocalizer::LangSettingByUserKey)), LangLocalizer::Japanese);

    RestartProcess();
    EXPECT_EQ(LangLocalizer::CurrentLanguage(), LangLocalizer::Japanese);

    // Order matters here: the player's choice comes after the run language and must end it, so the
    // text turns English at once, without a restart.
    LangLocalizer::SetRunLanguage(LangLocalizer::Chinese);
    LangLocalizer::SetLangByUser(LangLocalizer::English);
    EXPECT_EQ(LangLocalizer::Loc("rank.fans"), "Fans");
}

}  // namespace
