/*
 * Checks event keys at two moments: while compiling, that a send takes only arguments fitting the
 * key's declared parameter types, and while running, that names are rewritten into an accepted
 * form. A broken type rule therefore stops the build, and a broken name rule fails a test. Keys
 * pass their event and parameter names through the same rewriting that the validator test covers
 * case by case, and the ready-made catalogue is built from such keys.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/analytics/adapters/AnalyticsAdapter.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/analytics/keys/EventKeyValidator.h"

namespace {

using Vellum::Analytics::DefaultEventKeys;
using Vellum::Analytics::EventKey;
using Vellum::Analytics::EventKeyValidator;
using Vellum::Analytics::ParameterType;
using Vellum::Analytics::Adapters::AnalyticsAdapter;

// Whether a send with these arguments compiles.
template <class Key, class... Args>
concept Sendable = requires(AnalyticsAdapter& adapter, const Key& key, Args&&... args) {
    // Nothing is sent, since the expression is only checked for validity. The type rules must sit
    // in SendEvent's declaration: an error inside its body would not turn this into false.
    adapter.SendEvent(key, std::forward<Args>(args)...);
};

using StageEnd = EventKey<std::string, bool>;
using Score = EventKey<std::string, std::int64_t, std::int32_t>;
static_assert(Sendable<StageEnd, const char*, bool>);
static_assert(Sendable<StageEnd, std::string, bool>);
// C++ converts int to bool silently, so this refusal has to come from a deliberate check.
static_assert(!Sendable<StageEnd, const char*, int>, "a number is not a truth");
static_assert(!Sendable<StageEnd, bool, const char*>, "the order is the key's");
static_assert(!Sendable<StageEnd, const char*>, "one value per parameter");
static_assert(!Sendable<StageEnd, const char*, bool, bool>);
// The accepted and refused numbers agree with brace initialisation: int to 64 bits and float to
// double are allowed, while int to double, double to an integer and 64 to 32 bits are narrowing.
static_assert(Sendable<Score, const char*, int, int>, "an int widens to a 64-bit score");
static_assert(!Sendable<Score, const char*, std::int64_t, std::int64_t>, "a 64-bit count would be cut");
static_assert(!Sendable<Score, const char*, double, int>, "a fraction is not a score");
static_assert(!Sendable<EventKey<double>, int>, "an int is not a double");
static_assert(Sendable<EventKey<double>, float>);
static_assert(Sendable<EventKey<>>);

TEST(EventKeyValidatorTest, RewritesNamesAsTheServicesAcceptThem) {
    const std::string forty(40, 'a');
    // A dot, space, dash or plus becomes an underscore, while other bad characters are dropped,
    // and each occurrence adds its own error in order. Thus "###" gives three errors, is then
    // found empty and becomes "Invalid". Reserved prefixes are matched with case, so "GA_event"
    // passes while "ga_event" gains an X. A two-byte UTF-8 letter counts as one character, and a
    // stray byte is reported in hexadecimal.
    struct Case {
        std::string input, valid;
        std::vector<std::string> errors;
    } cases[] = {
        {"stage_start", "stage_start", {}},
        {"level.name", "level_name", {"Wrong char:."}},
        {"a b-c+d", "a_b_c_d", {"Wrong char: ", "Wrong char:-", "Wrong char:+"}},
        {"stage#1", "stage1", {"Wrong char:#"}},
        {"ga_event", "Xga_event", {"Invalid prefix:ga_"}},
        {"GA_event", "GA_event", {}},
        {"firebase_google_x", "Xfirebase_google_x", {"Invalid prefix:firebase_"}},
        {"engine_x", "Xengine_x", {"Invalid prefix:engine_"}},
        {"", "Invalid", {"Name is empty"}},
        {"###", "Invalid", {"Wrong char:#", "Wrong char:#", "Wrong char:#", "Name is empty"}},
        {"caf\xC3\xA9", "caf", {"Wrong char:\xC3\xA9"}},
        {"a\xFF", "a", {"Wrong char:\\xFF"}},
        {forty, forty, {}},
        {forty + "b", forty, {"Name is too long"}},
        // The prefix goes first: 40 characters grow to 41 and lose their last one.
        {"ga_" + std::string(37, 'z'), "Xga_" + std::string(36, 'z'), {"Invalid prefix:ga_", "Name is too long"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto result = EventKeyValidator::Validate(c.input);
        EXPECT_EQ(result.validName, c.valid);
        EXPECT_EQ(result.errors, c.errors);
        EXPECT_EQ(result.HasError(), !c.errors.empty());
        // The variant without assertion must give the same name for every input.
        EXPECT_EQ(EventKeyValidator::ValidateWithoutAssertion(c.input).validName, c.valid);
    }
    // Errors are joined by line breaks, with none after the last.
    EXPECT_EQ(EventKeyValidator::Validate("a.b#").ToString(), "Wrong char:.\nWrong char:#");
}

TEST(EventKeyTest, KeysValidateTheirNamesAndKeepTheDeclaredTypes) {
    // Parameter names follow the same rules as the event name, so "level name" becomes level_name
    // and "ga_value" becomes Xga_value.
    const EventKey<std::string, bool, double> key("my.event", "level name", "ok", "ga_value");
    EXPECT_EQ(key.EventName(), "my_event");
    EXPECT_EQ(key.ParameterNames(), (std::vector<std::string>{"level_name", "ok", "Xga_value"}));
    EXPECT_EQ(key.ParameterTypes(),
              (std::vector<ParameterType>{ParameterType::String, ParameterType::Bool, ParameterType::Double}));
    EXPECT_EQ(key.ParameterCount(), 3);
    // The first parameter is the main one unless the key says otherwise; the group achievement key
    // in the next test has index 1.
    EXPECT_EQ(key.MainParamIndex(), 0);
}

TEST(DefaultEventKeysTest, CatalogueKeysFactoriesAndCountedNames) {
    const auto& score = DefaultEventKeys::PostStageScoreKey();
    EXPECT_EQ(score.EventName(), "post_score");
    EXPECT_EQ(score.ParameterNames(), (std::vector<std::string>{"level_name", "score", "continue_count"}));
    EXPECT_EQ(&score, &DefaultEventKeys::PostStageScoreKey()) << "made once";
    EXPECT_EQ(DefaultEventKeys::UnlockGroupAchievementKey().MainParamIndex(), 1);
    EXPECT_EQ(DefaultEventKeys::EndRewardAdKey().ParameterNames(), (std::vector<std::string>{"ad_key", "ad_watch_all"}));

    // The given name is put into lower case before it joins the event name.
    EXPECT_EQ(DefaultEventKeys::CreateExtKey("HighScore").EventName(), "post_ext_highscore");
    EXPECT_EQ(DefaultEventKeys::CreateExtBestKey("HighScore").EventName(), "post_ext_highscore_best");
    // The item name goes into both the event and its first parameter: "coin" gives coin_get and
    // coin_id.
    const auto coin = DefaultEventKeys::CreateGetAnyItemEventKey("coin");
    EXPECT_EQ(coin.EventName(), "coin_get");
    EXPECT_EQ(coin.ParameterNames(), (std::vector<std::string>{"coin_id", "quantity"}));
    EXPECT_EQ(DefaultEventKeys::CreateConsumeAnyItemEventKey("gem").EventName(), "gem_consume");

    // Counts are padded to three digits, and a longer one is kept whole: 7 gives 007 and 1234
    // stays 1234.
    EXPECT_EQ(DefaultEventKeys::CountedName(DefaultEventKeys::EventName::DailyActivation, 7), "daily_activation_007");
    EXPECT_EQ(DefaultEventKeys::CountedName(DefaultEventKeys::EventName::StageClear, 100), "stage_clear_100");
    EXPECT_EQ(DefaultEventKeys::CountedName(DefaultEventKeys::EventName::InterstitialImpression, 1234),
              "interstitial_impression_1234");
    EXPECT_EQ(DefaultEventKeys::ThresholdsForStageClearEvent(), (std::vector<int>{1, 5, 10, 20, 50, 100}));
}

}  // namespace
