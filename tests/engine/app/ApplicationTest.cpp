/*
 * Reads the application's process-wide settings back and compares them with tables of expected
 * answers: version, system language, data folder and assets folder. The last three come from the
 * environment or the disk unless an override has been set, so the tests share two kinds of state,
 * the environment variables and the overrides. ScopedEnv puts the variables back at the end of a
 * scope. An override has no such guard, so each test that uses one clears it before its first
 * check and again when done with it.
 */
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or unsets environment variables for one scope and puts the old values back after.
class ScopedEnv {
public:
    // The old value is copied into a string before the change, because the pointer from getenv
    // need not stay valid after setenv. An empty optional unsets the variable, while an empty
    // string sets it to nothing, a difference the tables below rely on. Name each variable once
    // per scope: a repeat would save the value just set as the old one.
    ScopedEnv(std::initializer_list<std::pair<const char*, std::optional<std::string>>> vars) {
        for (const auto& [name, value] : vars) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    // A variable that did not exist before is unset again rather than left as an empty string.
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(ApplicationVersion, IsTheProjectVersion) { EXPECT_EQ(Application::version(), PIG_EXPECTED_VERSION); }

TEST(ApplicationLanguage, FollowsLocaleVariablesInPrecedenceOrder) {
    using L = SystemLanguage;
    const std::nullopt_t unset = std::nullopt;
    struct Case {
        std::optional<std::string> lcAll, lcMessages, lang;
        L expected;
    };
    // The script decides before the region: "zh_Hans_HK" is Simplified although "zh_HK" is
    // Traditional. A bare "zh" counts as Traditional, and a language outside the table's Japanese
    // and Chinese rows falls back to English, as "fr_FR@euro" does.
    const std::vector<Case> cases = {
        {unset, unset, "ja_JP.UTF-8", L::Japanese},
        {unset, unset, "ja", L::Japanese},
        {unset, unset, "zh_CN.UTF-8", L::ChineseSimplified},
        {unset, unset, "zh_SG", L::ChineseSimplified},
        {unset, unset, "zh_Hans_HK", L::ChineseSimplified},
        {unset, unset, "zh-Hans", L::ChineseSimplified},
        {unset, unset, "zh_TW.UTF-8", L::ChineseTraditional},
        {unset, unset, "zh_HK", L::ChineseTraditional},
        {unset, unset, "zh", L::ChineseTraditional},
        {unset, unset, "en_US.UTF-8", L::English},
        {unset, unset, "fr_FR@euro", L::English},
        {unset, unset, "C", L::English},
        {unset, unset, "jam_JM", L::English},  // not Japanese just because it starts with "ja"
        {unset, unset, unset, L::English},
        {"ja_JP.UTF-8", "zh_CN", "en_US", L::Japanese},
        {unset, "zh_CN", "ja_JP", L::ChineseSimplified},
        {"", "", "zh_TW", L::ChineseTraditional},  // empty variables are skipped
    };
    // A language set by hand would win over the variables and hide what the table checks.
    Application::ClearSystemLanguageOverride();
    for (const Case& c : cases) {
        // All three variables are set or unset for every row, so the locale of the machine running
        // the test cannot leak in. They are restored before the next row.
        ScopedEnv env{{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        EXPECT_EQ(Application::systemLanguage(), c.expected)
            << "LC_ALL=" << c.lcAll.value_or("<unset>") << " LC_MESSAGES=" << c.lcMessages.value_or("<unset>")
            << " LANG=" << c.lang.value_or("<unset>");
    }
    // LC_ALL outranks the other two, so setting it alone is enough. The override must hide this
    // Japanese and clearing it must bring it back.
    ScopedEnv env{{"LC_ALL", "ja_JP"}};
    Application::SetSystemLanguage(L::ChineseTraditional);
    EXPECT_EQ(Application::systemLanguage(), L::ChineseTraditional);
    Application::ClearSystemLanguageOverride();
    EXPECT_EQ(Application::systemLanguage(), L::Japanese);
}

TEST(ApplicationDataPath, XdgThenHomeThenOverrideAndCreatedOnDemand) {
    testhelp::TempFolder dir;
    const std::string xdg = dir.File("xdg");
    const std::string home = dir.File("home");
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME counts: unset, empty and relative ones all end in the home
    // folder. The last two rows find the folder the second one made, so creation on demand is
    // shown by the first two.
    const std::vector<Case> cases = {
        {xdg, xdg + "/pigmentus"},
        {std::nullopt, home + "/.local/share/pigmentus"},
        {"", home + "/.local/share/pigmentus"},
        {"relative/path", home + "/.local/share/pigmentus"},
    };
    // An empty path removes the override, so the lookup goes by the variables again.
    Application::SetPersistentDataPath("");
    for (const Case& c : cases) {
        ScopedEnv env{{"XDG_DATA_HOME", c.xdgDataHome}, {"HOME", home}};
        EXPECT_EQ(Application::persistentDataPath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    const std::string custom = dir.File("custom/data");
    Application::SetPersistentDataPath(custom);
    EXPECT_EQ(Application::persistentDataPath(), custom);
    EXPECT_TRUE(fs::is_directory(custom));
    // A path left set would carry over into later tests of the same process.
    Application::SetPersistentDataPath("");
}

TEST(ApplicationAssetsPath, NextToExecutableElseEnvironmentElseOverride) {
    testhelp::TempFolder dir;
    // On Linux this link leads to the running executable, whose folder is where the lookup starts.
    const fs::path nextToExe = fs::read_symlink("/proc/self/exe").parent_path() / "assets";
    Application::SetAssetsPath("");
    {
        // A folder already there would win over the variable below, and the second block could not
        // create its own. The assertion ends the test before anything is touched.
        ASSERT_FALSE(fs::exists(nextToExe)) << "the test expects no assets folder next to it";
        ScopedEnv env{{"PIG_ASSETS_DIR", dir.path().string()}};
        EXPECT_EQ(Application::assetsPath(), dir.path().string());
    }
    {
        fs::create_directory(nextToExe);
        // The variable is the same as in the first block, so only the new folder can change the
        // answer.
        ScopedEnv env{{"PIG_ASSETS_DIR", dir.path().string()}};
        EXPECT_EQ(Application::assetsPath(), nextToExe.string());
        // Left behind, the folder would fail the assertion above on the next run. The check before
        // it is an EXPECT, so a mismatch still reaches this line.
        fs::remove(nextToExe);
    }
    Application::SetAssetsPath("/somewhere/else");
    EXPECT_EQ(Application::assetsPath(), "/somewhere/else");
    Application::SetAssetsPath("");
}

}  // namespace
}  // namespace engine
