/*
 * Checks how a locale name is split into id, language and region, which environment variable
 * supplies it, and how a chosen region replaces the one found. Most tests pass in a made-up
 * environment, so the machine's own settings cannot affect them; the last one changes the real
 * environment and puts it back. Parsing is tested first on its own, and the later tests then use
 * it to work out what they expect.
 */
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/locale/DesktopLocale.h"

namespace {

using platform::locale::DesktopLocale;

// An environment of only the given variables.
DesktopLocale::Environment Variables(std::map<std::string, std::string> vars) {
    // The closure owns the map, so it can outlive the call. A variable set to "" is returned as an
    // empty string, not as missing, and the precedence test needs both cases.
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// The codeset and modifier fall away, a hyphen separates like an underscore, and case is made
// regular: "zh_hant_tw" becomes "zh_Hant_TW". A script appears in the id but is not taken for a
// region. Without a valid language the whole name counts as unknown, as with "_JP".
TEST(DesktopLocale, NamesAreTakenApart) {
    struct Case {
        const char* name;
        const char* id;
        const char* language;
        const char* region;
    };
    const std::vector<Case> cases = {
        {"ja_JP.UTF-8", "ja_JP", "ja", "JP"},
        {"pt_BR", "pt_BR", "pt", "BR"},
        {"de_DE@euro", "de_DE", "de", "DE"},
        {"sr_RS.UTF-8@latin", "sr_RS", "sr", "RS"},
        {"es_419.UTF-8", "es_419", "es", "419"},
        {"en", "en", "en", ""},
        {"zh-Hans", "zh_Hans", "zh", ""},
        {"zh_hant_tw", "zh_Hant_TW", "zh", "TW"},
        {"EN_us", "en_US", "en", "US"},
        {"ast_ES", "ast_ES", "ast", "ES"},
        {"en_US_POSIX", "en_US", "en", "US"},  // a variant is dropped
        {"en_GBR", "en", "en", ""},            // no region code
        {"C", "", "", ""},
        {"C.UTF-8", "", "", ""},
        {"POSIX", "", "", ""},
        {"", "", "", ""},
        {"12_34", "", "", ""},
        {"_JP", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DesktopLocale::Parts parts = DesktopLocale::Parse(c.name);
        EXPECT_EQ(parts.id, c.id);
        EXPECT_EQ(parts.language, c.language);
        EXPECT_EQ(parts.region, c.region);
    }
}

// The first variable set to something decides, as in the C library; "C" there means unknown, not
// "look further".
TEST(DesktopLocale, FollowsTheLocaleVariablesInPrecedenceOrder) {
    struct Case {
        std::map<std::string, std::string> vars;
        const char* id;
    };
    // An empty LC_ALL is passed over, while "C" ends the search with an empty id even though LANG
    // is set. LC_CTYPE is not consulted.
    const std::vector<Case> cases = {
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, "ja_JP"},
        {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, "fr_FR"},
        {{{"LANG", "de_DE"}}, "de_DE"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "pt_BR"}}, "pt_BR"},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE"}}, ""},
        {{{"LC_CTYPE", "ko_KR"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        DesktopLocale locale(Variables(c.vars));
        EXPECT_EQ(locale.LocaleId(), c.id);
        // The parser supplies the expected parts; for an empty id they are all empty.
        const DesktopLocale::Parts expected = DesktopLocale::Parse(c.id);
        EXPECT_EQ(locale.Language(), expected.language);
        EXPECT_EQ(locale.Region(), expected.region);
    }
}

// `--region` replaces the region the variables give, in the id too, and stands alone when they
// give none; the language and script stay theirs.
TEST(DesktopLocale, ChosenRegionOverridesTheVariables) {
    struct Case {
        const char* lang;
        const char* region;
        const char* id;
        const char* language;
    };
    // An id needs a language, so with "C" and a chosen "DE" the region is "DE" while the id stays
    // empty.
    const std::vector<Case> cases = {
        {"ja_JP.UTF-8", "US", "ja_US", "ja"},
        {"zh_Hant_TW", "HK", "zh_Hant_HK", "zh"},
        {"en", "GB", "en_GB", "en"},
        {"es_419", "MX", "es_MX", "es"},
        {"C", "DE", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        DesktopLocale locale(Variables({{"LANG", c.lang}}), c.region);
        EXPECT_EQ(locale.Region(), c.region);
        EXPECT_EQ(locale.LocaleId(), c.id);
        EXPECT_EQ(locale.Language(), c.language);
    }
}

TEST(DesktopLocale, RegionCodesAreTwoLettersOrThreeDigits) {
    // Letters come back as capitals. The last text is an accented letter in UTF-8 followed by "s":
    // three bytes, but not three digits. "4a" has the right length for letters but mixes the two
    // kinds.
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
        {"us", "US"},         {"JP", "JP"},           {"419", "419"},
        {"", std::nullopt},   {"U", std::nullopt},    {"USA", std::nullopt},
        {"4a", std::nullopt}, {"1234", std::nullopt}, {"\xc3\xa9s", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DesktopLocale::RegionCode(text), expected);
    }
}

// Without an environment of its own it reads the process's, at every question.
TEST(DesktopLocale, ReadsTheProcessEnvironment) {
    const char* old = std::getenv("LC_ALL");
    // The value is copied because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    DesktopLocale locale;
    // LC_ALL comes first in precedence, so the machine's other locale variables cannot change the
    // answers.
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(locale.LocaleId(), "ko_KR");
    // Changed after the object has already answered once, so a remembered value would show up as
    // "KR".
    setenv("LC_ALL", "nl_BE", 1);
    EXPECT_EQ(locale.Region(), "BE");
    // A variable that was not set before is removed again, not left behind as an empty one.
    if (saved)
        setenv("LC_ALL", saved->c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
