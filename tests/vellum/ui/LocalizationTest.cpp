// The framework's text table: language choice, fallback to English, the cache and Asian spaces,
// and the shipped table's completeness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/World.h"
#include "platform/FakeServices.h"
#include "vellum/ui/LocalizationManager.h"
#include "vellum/ui/StringExtensions.h"
#include "vellum/ui/TextTableFixture.h"
#include "vellum/ui/TopDialogs.h"

namespace {

using Vellum::UI::LocalizationManager;
using Vellum::UI::TopDialogs;

// Checks how a text key and a language lead to a string: which language is chosen, which text
// stands in when one is absent, and how spaces change in Asian languages. The fixture writes a
// small table to a temporary assets folder and sets a fake device locale, and its tests then query
// the shared manager. That manager keeps loaded languages in a cache and marks one as current, so
// the order of lookups matters in the cache test. The final test loads the shipped table into a
// manager of its own.
const char* const Nbsp = "\xC2\xA0";

class FrameworkTexts : public ::testing::Test {
protected:
    // A known device locale makes English the language used when a test neither passes nor selects
    // one.
    FrameworkTexts() { services.locale().Set({"en_US", "en", "US"}); }
    LocalizationManager& texts() { return LocalizationManager::Instance(); }

    // Declared first, so the assets folder is in place before the world and the services are
    // built, and it is restored after they are gone.
    vellum_ui_test::TextTableFixture table{
        "key\ten\tja\tde\n"
        "only.en\tHello there\t\t\n"
        "two.words\tGood day\tよい 一日\tGuten Tag\n"
        "dup\tfirst\t\t\n"
        "dup\tsecond\t\t\n"
        "no.english\t\tにほん\tdeutsch\n"};
    engine::testing::World world;
    platform::FakeServices services;
};

TEST_F(FrameworkTexts, LookupsFallBackToEnglishAndOnlyAsianTextsGetNoBreakSpaces) {
    // The fallback keeps its ordinary space although Japanese was asked for: the space rule
    // follows the language of the text found.
    EXPECT_EQ(texts().Get("only.en", "ja"), "Hello there");  // the English text, unchanged
    EXPECT_EQ(texts().Get("two.words", "ja"), std::string("よい") + Nbsp + "一日");
    EXPECT_EQ(texts().Get("two.words", "de"), "Guten Tag");
    EXPECT_EQ(texts().Get("dup", "en"), "second");  // the last row wins
    // The table has no French column, and the English cell of this row is empty, so nothing is
    // left to fall back on.
    EXPECT_EQ(texts().Get("no.english", "fr"), "");  // logged: English is missing
    EXPECT_EQ(texts().Get("missing"), "");
}

TEST_F(FrameworkTexts, CacheSwitchesLanguagesAndKeepsWhatItLoaded) {
    EXPECT_EQ(texts().CachedLanguage, "en");
    // A lookup with an explicit language also makes that language the current one.
    texts().Get("two.words", "ja");
    EXPECT_EQ(texts().CachedLanguage, "ja");
    EXPECT_EQ(texts().Get("two.words", "de"), "Guten Tag");
    EXPECT_EQ(texts().CachedLanguage, "de");
    EXPECT_TRUE(texts().cache.count("de"));
    EXPECT_TRUE(texts().cache.count("ja"));  // loading never removes
    texts().Get("two.words", "ja");
    EXPECT_EQ(texts().CachedLanguage, "ja");
    // Neither call counts as a switch, and "ja" is still expected to be current at the end of the
    // test.
    EXPECT_FALSE(texts().SwitchCachedLanguage("ja"));
    EXPECT_FALSE(texts().SwitchCachedLanguage("en"));

    // A language without its own text answers with the English one, so every language is listed.
    const auto values = texts().GetValues("two.words");
    // The table has columns for three languages, yet all eight offered ones are listed, French
    // with the English text.
    EXPECT_EQ(values.size(), 8u);
    EXPECT_EQ(values.at("de"), "Guten Tag");
    EXPECT_EQ(values.at("fr"), "Good day");
    EXPECT_EQ(texts().CachedLanguage, "ja");  // put back
}

TEST_F(FrameworkTexts, DeviceLanguageSplitsChineseByLocaleAndTheSelectedLanguageWins) {
    struct Case {
        const char* localeId;
        const char* language;
        const char* expected;
    };
    // Chinese is Traditional for the regions TW, HK and MO and Simplified otherwise, also without
    // a region. An empty locale gives English.
    for (const Case& c : std::vector<Case>{{"zh_TW", "zh", "zh-Hant"},
                                           {"zh_HK", "zh", "zh-Hant"},
                                           {"zh_MO", "zh", "zh-Hant"},
                                           {"zh_CN", "zh", "zh-Hans"},
                                           {"zh", "zh", "zh-Hans"},
                                           {"ko_KR", "ko", "ko"},
                                           {"", "", "en"}}) {
        // The region field stays empty, so the locale id alone has to decide between the two
        // scripts.
        services.locale().Set({c.localeId, c.language, ""});
        EXPECT_EQ(texts().GetLanguage(), c.expected) << c.localeId;
    }
    services.locale().Set({"zh_TW", "zh", "TW"});
    // The device now asks for Traditional Chinese, so the "de" answer can only come from the
    // selection, which is stored in the preferences until it is reset.
    texts().SetSelectedLanguage("de");
    EXPECT_EQ(texts().GetLanguage(), "de");
    EXPECT_EQ(engine::PlayerPrefs::GetString(LocalizationManager::LocalPrefsKeyForSelectedLanguage), "de");
    texts().ResetSelectedLanguage();
    EXPECT_EQ(texts().GetLanguage(), "zh-Hant");
}

TEST_F(FrameworkTexts, AsianSpaceRuleFollowsTheGivenOrCurrentLanguage) {
    struct Case {
        const char* lang;
        bool asian;
    };
    for (const Case& c : std::vector<Case>{
             {"ja", true}, {"ko", true}, {"zh-Hans", true}, {"zh-Hant", true}, {"zh", true}, {"de", false}, {"en", false}})
        EXPECT_EQ(LocalizationManager::IsAsianLanguage(c.lang), c.asian) << c.lang;
    EXPECT_EQ(Vellum::UI::StringExtensions::ReplaceSpaceIfAsianLanguage("a b", "ko"), std::string("a") + Nbsp + "b");
    // Without a language argument the rule uses the current one, so the same call changes its
    // result once Japanese is selected below.
    EXPECT_EQ(Vellum::UI::StringExtensions::ReplaceSpaceIfAsianLanguage("a b"), "a b");  // current: en
    texts().SetSelectedLanguage("ja");
    EXPECT_EQ(Vellum::UI::StringExtensions::ReplaceSpaceIfAsianLanguage("a b"), std::string("a") + Nbsp + "b");
    EXPECT_EQ(Vellum::UI::StringExtensions::ReplaceSpaceIfAsianLanguage(""), "");
}

// Every key the dialogs and the consent flow use has a text in every language the framework
// offers, and each consent description contains its own language's link texts (else the links
// would not be found and could not be tapped).
TEST(ShippedFrameworkTexts, EveryKeyInEveryLanguageAndTheLinksInsideTheDescriptions) {
    engine::testing::World world;
    // A separate manager starts with its own cache, apart from the shared instance.
    LocalizationManager texts;
    const std::string tsv = vellum_ui_test::ShippedTextTable();
    // A table that could not be read comes back as an empty string, and the test stops here
    // instead of failing once per key.
    ASSERT_FALSE(tsv.empty());
    const std::vector<std::string> keys = {
        TopDialogs::KeyForTermsOfService, TopDialogs::KeyForPrivacyPolicy,   TopDialogs::KeyForCmpDescription,
        TopDialogs::KeyForCmpAccept,      TopDialogs::KeyForBaseDesc,        TopDialogs::KeyForBaseAccept,
        TopDialogs::KeyForUpdateDescription, TopDialogs::KeyForUpdateButton, TopDialogs::KeyForAttTitle,
        TopDialogs::KeyForAttDescription, TopDialogs::KeyForAttContinue,     TopDialogs::KeyForRateTitle,
        "vellum.consent.cmp.reset.title", "vellum.consent.cmp.reset.reset",  "vellum.consent.cmp.reset.cancel"};
    for (const char* lang : {"en", "ja", "zh-Hans", "zh-Hant", "ko", "de", "fr", "es"}) {
        // The language is set first because LoadFromTsv fills the cache for the current one.
        texts.CachedLanguage = lang;
        texts.LoadFromTsv(tsv);
        // Looking in the cache tells an absent key from an empty text; Get answers both with an
        // empty string.
        for (const std::string& key : keys) EXPECT_TRUE(texts.cache[lang].count(key)) << lang << " " << key;
        for (const char* desc : {TopDialogs::KeyForBaseDesc, TopDialogs::KeyForCmpDescription}) {
            // Description and link text both come through Get, so their spaces are converted alike
            // and the search compares like with like.
            const std::string text = texts.Get(desc, lang);
            EXPECT_NE(text.find(texts.Get(TopDialogs::KeyForTermsOfService, lang)), std::string::npos) << lang << desc;
            EXPECT_NE(text.find(texts.Get(TopDialogs::KeyForPrivacyPolicy, lang)), std::string::npos) << lang << desc;
            // The placeholder has to survive translation, or the app's name would have no place to
            // go.
            EXPECT_NE(text.find("{app_name}"), std::string::npos) << lang << desc;
        }
    }
}

}  // namespace
