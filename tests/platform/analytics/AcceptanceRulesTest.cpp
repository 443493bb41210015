/*
 * Checks the rules that screen events, user properties, tokens and ad revenue before they go to
 * each analytics service. Event rules return a Screened value: whether the event is accepted, the
 * parameters that remain and the problems found. The other rules return just their problems, so an
 * empty result means accepted. Most checks come in pairs on either side of a limit, so a changed
 * limit shows up as a failing row. Small helpers build parameter lists of a given size, and the
 * tests need no shared state or order.
 */
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/analytics/AcceptanceRules.h"

namespace {

namespace rules = platform::analytics::rules;
using platform::analytics::TypedParams;

// Makes parameters p0, p1 and so on. The names are valid and the integer values have no length
// limit, so only the count can break a rule.
TypedParams Many(int count) {
    TypedParams params;
    for (int i = 0; i < count; ++i) params.push_back({"p" + std::to_string(i), std::int32_t{i}});
    return params;
}

// The length counts repeats of unit, not bytes: 100 repeats of a two-byte letter make 200 bytes
// but 100 characters. This is what separates a limit in characters from one in bytes.
TypedParams Text(const std::string& name, std::size_t length, const std::string& unit = "a") {
    std::string value;
    for (std::size_t i = 0; i < length; ++i) value += unit;
    return {{name, value}};
}

// Keeps the order, so comparing the result also checks that screening doesn't rearrange the
// parameters.
std::vector<std::string> Names(const TypedParams& params) {
    std::vector<std::string> out;
    for (const auto& p : params) out.push_back(p.name);
    return out;
}

// Each service's rules at their edges: what goes whole, what goes without a parameter, what is
// dropped. The problems are counted too: each broken rule gives one warning.
TEST(AcceptanceRules, EventsAreScreenedAtEachServicesLimits) {
    using Rule = rules::Screened (*)(std::string_view, const TypedParams&);
    struct Case {
        const char* what;
        // Each service's rule has the same signature, which lets one table and one loop serve them
        // all.
        Rule rule;
        std::string name;
        TypedParams params;
        bool accepted;
        // Empty for a refused event, since no parameters are handed on with it, but also for an
        // accepted event that had none or lost them all.
        std::vector<std::string> kept;
        std::size_t problems;
    };
    const std::string forty(40, 'a');
    // Too many parameters refuse the whole event with one problem; the list is not cut to fit. A
    // bad parameter name costs only that parameter, so {"ok", "ga_x", "9"} keeps "ok" and gives
    // two problems. An overlong string is dropped alone by the analytics and social rules. The
    // engine's rule instead adds name and value bytes: "s" with 499 letters makes 500 and passes,
    // with 500 letters it makes 501 and the whole event is refused.
    const std::vector<Case> cases = {
        // The analytics service, as the issue lists its rules.
        {"plain",
         rules::AnalyticsEvent,
         "stage_end",
         {{"level_name", std::string("1")}, {"success", std::int64_t{1}}},
         true,
         {"level_name", "success"},
         0},
        {"40 characters", rules::AnalyticsEvent, forty, {}, true, {}, 0},
        {"41 characters", rules::AnalyticsEvent, forty + "a", {}, false, {}, 1},
        {"empty name", rules::AnalyticsEvent, "", {}, false, {}, 1},
        {"starts with a digit", rules::AnalyticsEvent, "1st", {}, false, {}, 1},
        {"starts with _", rules::AnalyticsEvent, "_x", {}, false, {}, 1},
        {"hyphen", rules::AnalyticsEvent, "a-b", {}, false, {}, 1},
        {"non-ASCII letter", rules::AnalyticsEvent, "caf\xc3\xa9", {}, false, {}, 1},
        {"reserved prefix ga_", rules::AnalyticsEvent, "ga_event", {}, false, {}, 1},
        {"reserved prefix google_", rules::AnalyticsEvent, "google_x", {}, false, {}, 1},
        {"prefix is case-sensitive", rules::AnalyticsEvent, "GA_event", {}, true, {}, 0},
        {"25 parameters", rules::AnalyticsEvent, "e", Many(25), true, Names(Many(25)), 0},
        {"26 parameters", rules::AnalyticsEvent, "e", Many(26), false, {}, 1},
        {"bad parameter name dropped alone",
         rules::AnalyticsEvent,
         "e",
         {{"ok", true}, {"ga_x", true}, {"9", true}},
         true,
         {"ok"},
         2},
        {"100-character string", rules::AnalyticsEvent, "e", Text("s", 100), true, {"s"}, 0},
        {"101-character string", rules::AnalyticsEvent, "e", Text("s", 101), true, {}, 1},
        {"100 characters of two bytes", rules::AnalyticsEvent, "e", Text("s", 100, "\xc3\xa9"), true, {"s"}, 0},
        {"numbers have no length", rules::AnalyticsEvent, "e", {{"v", 1e300}}, true, {"v"}, 0},
        // The social service.
        {"social: spaces and hyphens",
         rules::SocialEvent,
         "Level Up-2",
         {{"level number", std::string("3")}},
         true,
         {"level number"},
         0},
        {"social: leading hyphen", rules::SocialEvent, "-x", {}, false, {}, 1},
        {"social: leading space", rules::SocialEvent, " x", {}, false, {}, 1},
        {"social: 41 characters", rules::SocialEvent, forty + "a", {}, false, {}, 1},
        {"social: dot", rules::SocialEvent, "a.b", {}, false, {}, 1},
        {"social: 26 parameters", rules::SocialEvent, "e", Many(26), false, {}, 1},
        {"social: 101-character string", rules::SocialEvent, "e", Text("s", 101), true, {}, 1},
        // The engine's analytics.
        {"engine: 100 characters", rules::EngineEvent, std::string(100, 'x'), {}, true, {}, 0},
        {"engine: 101 characters", rules::EngineEvent, std::string(101, 'x'), {}, false, {}, 1},
        {"engine: empty", rules::EngineEvent, "", {}, false, {}, 1},
        {"engine: 10 parameters", rules::EngineEvent, "e", Many(10), true, Names(Many(10)), 0},
        {"engine: 11 parameters", rules::EngineEvent, "e", Many(11), false, {}, 1},
        {"engine: 500 bytes", rules::EngineEvent, "e", Text("s", 499), true, {"s"}, 0},
        {"engine: 501 bytes", rules::EngineEvent, "e", Text("s", 500), false, {}, 1},
        // The mediation SDK's tracking.
        {"mediation: plain", rules::MediationEvent, "level_start", {{"value", std::string("3")}}, true, {"value"}, 0},
        {"mediation: space", rules::MediationEvent, "level start", {}, false, {}, 1},
        {"mediation: empty parameter name", rules::MediationEvent, "e", {{"", std::string("x")}}, true, {}, 1},
        {"mediation: 21 parameters", rules::MediationEvent, "e", Many(21), false, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const rules::Screened screened = c.rule(c.name, c.params);
        EXPECT_EQ(screened.accepted, c.accepted);
        EXPECT_EQ(Names(screened.params), c.kept);
        EXPECT_EQ(screened.problems.size(), c.problems);
    }
}

TEST(AcceptanceRules, AnalyticsUserPropertiesHaveShorterLimits) {
    struct Case {
        std::string name;
        std::string value;
        bool accepted;
    };
    // Names may have 24 characters and values 36; one more of either is refused. The reserved
    // prefix and the hyphen are refused just as in event names.
    const std::vector<Case> cases = {
        {"ad_network", "organic", true},
        {std::string(24, 'p'), std::string(36, 'v'), true},
        {std::string(25, 'p'), "v", false},
        {"p", std::string(37, 'v'), false},
        {"p", "", true},  // clears the property
        {"google_x", "v", false},
        {"first-install", "v", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + "=" + c.value);
        // The rule returns its complaint, so empty means accepted.
        EXPECT_EQ(rules::AnalyticsUserProperty(c.name, c.value).empty(), c.accepted);
    }
}

TEST(AcceptanceRules, AttributionTokensAndRevenue) {
    EXPECT_TRUE(rules::AttributionAppToken("abcdef123456").empty());
    // Lengths 0, 11 and 13 miss the required 12. The last one has 12 characters and fails only for
    // its hyphen.
    for (const char* bad : {"", "abcdef12345", "abcdef1234567", "abcdef-23456"})
        EXPECT_FALSE(rules::AttributionAppToken(bad).empty()) << bad;

    // The parameter with an empty name and the one with an empty value are each dropped with a
    // problem of their own, while the event still goes with "a".
    const rules::Screened ok =
        rules::AttributionEvent("abc123", {{"a", std::string("1")}, {"", std::string("x")}, {"b", std::string("")}});
    EXPECT_TRUE(ok.accepted);
    EXPECT_EQ(Names(ok.params), std::vector<std::string>{"a"});
    EXPECT_EQ(ok.problems.size(), 2u);
    // One character short of the six in "abc123"; a bad token refuses the event itself, unlike a
    // bad parameter.
    EXPECT_FALSE(rules::AttributionEvent("abc12", {}).accepted);
    EXPECT_FALSE(rules::AttributionEvent("", {}).accepted);

    using Revenue = Vellum::Analytics::Sdk::AttributionAdRevenue;
    EXPECT_TRUE(rules::AttributionAdRevenue(Revenue{"mediation_sdk", 0.01, "USD", "n", "u", "p"}).empty());
    // Zero revenue is valid, and the last three fields may be empty.
    EXPECT_TRUE(rules::AttributionAdRevenue(Revenue{"s", 0.0, "EUR", "", "", ""}).empty());
    // Three faults, three problems: an empty source, a negative amount and a currency in small
    // letters. Checking does not stop at the first.
    EXPECT_EQ(rules::AttributionAdRevenue(Revenue{"", -1, "usd", "", "", ""}).size(), 3u);
    // NaN compares false with every number, so a plain "less than zero" test would let it through;
    // it needs a check of its own.
    EXPECT_EQ(rules::AttributionAdRevenue(Revenue{"s", std::nan(""), "USD", "", "", ""}).size(), 1u);
}

}  // namespace
