/*
 * Screens events, properties, tokens and ad revenue against fixed limits, without sending or
 * logging anything. The event functions first test the name or token, then mostly the parameter
 * count; a failure there drops the whole event through DropWhole. Surviving parameters usually go
 * through KeepPassing, which drops them one at a time and notes why. The functions that return a
 * plain list use an empty list to mean that nothing is wrong. No state is kept between calls.
 */
#include "platform/analytics/AcceptanceRules.h"

#include <cmath>
#include <cstddef>
#include <variant>

namespace platform::analytics::rules {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsLetter(c) || IsDigit(c); }

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The prefixes the analytics service keeps for its own events and parameters; the framework's
// name validator refuses the same ones.
constexpr std::string_view kReservedPrefixes[] = {"firebase_", "google_", "ga_"};

// The analytics service's name rule, with the length its item allows; "" when the name passes.
std::string AnalyticsNameProblem(const std::string& what, std::string_view name, std::size_t maxLength) {
    // Tested before anything else because front() below is undefined on an empty view.
    if (name.empty()) return what + std::string(" name is empty");
    // This counts bytes, but the loop below admits ASCII only, so for a name that passes, bytes
    // and characters are the same number.
    if (name.size() > maxLength)
        return what + std::string(" name ") + Quoted(name) + " is longer than " + std::to_string(maxLength);
    if (!IsLetter(name.front())) return what + std::string(" name ") + Quoted(name) + " does not start with a letter";
    for (char c : name)
        if (!IsAlnum(c) && c != '_')
            return what + std::string(" name ") + Quoted(name) + " has a character other than letters, digits and _";
    // substr stops at the end of a short name, so "ga" is compared whole and passes, while "ga_"
    // and "ga_x" are refused. The comparison is case-sensitive.
    for (std::string_view prefix : kReservedPrefixes)
        if (name.substr(0, prefix.size()) == prefix)
            return what + std::string(" name ") + Quoted(name) + " starts with the reserved " + Quoted(prefix);
    return "";
}

std::string SocialNameProblem(const std::string& what, std::string_view name) {
    // Covers the empty name too, which keeps the front() calls below valid.
    if (name.empty() || name.size() > 40)
        return what + std::string(" name ") + Quoted(name) + " is not 1 to 40 characters long";
    if (name.front() == '-' || name.front() == ' ')
        return what + std::string(" name ") + Quoted(name) + " starts with a hyphen or a space";
    for (char c : name)
        if (!IsAlnum(c) && c != '_' && c != '-' && c != ' ')
            return what + std::string(" name ") + Quoted(name) +
                   " has a character other than letters, digits, _, - and space";
    return "";
}

// Null when the value holds another type, so numbers pass the text checks of the callers
// untouched.
const std::string* StringValue(const TypedValue& value) { return std::get_if<std::string>(&value); }

// Keeps the parameters whose problem test gives ""; the others go into the problems.
template <class Problem>
void KeepPassing(const TypedParams& params, Screened& out, Problem problemOf) {
    // Kept parameters stay in their given order. Each dropped one adds a single problem, and
    // `accepted` is left alone, so an event can go out with no parameters left.
    for (const auto& param : params) {
        std::string problem = problemOf(param);
        if (problem.empty())
            out.params.push_back(param);
        else
            out.problems.push_back(std::move(problem) + " (parameter dropped)");
    }
}

std::string ValueTooLong(const Vellum::Analytics::Sdk::NamedValue<TypedValue>& param, std::size_t max) {
    const std::string* text = StringValue(param.value);
    if (text && CharacterCount(*text) > max)
        return "value of " + Quoted(param.name) + " is longer than " + std::to_string(max) + " characters";
    return "";
}

// Every caller returns right after this, so a dropped event reports exactly one problem.
void DropWhole(Screened& out, std::string problem) {
    out.accepted = false;
    out.params.clear();
    out.problems.push_back(std::move(problem) + " (event dropped)");
}

}  // namespace

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

Screened AnalyticsEvent(std::string_view name, const TypedParams& params) {
    Screened out;
    if (std::string problem = AnalyticsNameProblem("event", name, 40); !problem.empty()) {
        DropWhole(out, std::move(problem));
        return out;
    }
    if (params.size() > 25) {
        DropWhole(out, std::to_string(params.size()) + " parameters, more than 25");
        return out;
    }
    // The value is looked at only once the name has passed, so a parameter wrong in both ways
    // reports its name alone.
    KeepPassing(params, out, [](const auto& param) {
        std::string problem = AnalyticsNameProblem("parameter", param.name, 40);
        return problem.empty() ? ValueTooLong(param, 100) : problem;
    });
    return out;
}

// Both tests run, so one property can return two problems. An empty value passes.
std::vector<std::string> AnalyticsUserProperty(std::string_view name, std::string_view value) {
    std::vector<std::string> problems;
    if (std::string problem = AnalyticsNameProblem("user property", name, 24); !problem.empty())
        problems.push_back(std::move(problem));
    if (CharacterCount(value) > 36)
        problems.push_back("value of user property " + Quoted(name) + " is longer than 36 characters");
    return problems;
}

Screened SocialEvent(std::string_view name, const TypedParams& params) {
    Screened out;
    if (std::string problem = SocialNameProblem("event", name); !problem.empty()) {
        DropWhole(out, std::move(problem));
        return out;
    }
    if (params.size() > 25) {
        DropWhole(out, std::to_string(params.size()) + " parameters, more than 25");
        return out;
    }
    KeepPassing(params, out, [](const auto& param) {
        std::string problem = SocialNameProblem("parameter", param.name);
        return problem.empty() ? ValueTooLong(param, 100) : problem;
    });
    return out;
}

Screened EngineEvent(std::string_view name, const TypedParams& params) {
    Screened out;
    // The name is measured in code points, whereas the parameter total below is in bytes, so
    // accented text uses up that budget faster.
    const std::size_t length = CharacterCount(name);
    if (length == 0 || length > 100) {
        DropWhole(out, "event name " + Quoted(name) + " is not 1 to 100 characters long");
        return out;
    }
    if (params.size() > 10) {
        DropWhole(out, std::to_string(params.size()) + " parameters, more than 10");
        return out;
    }
    // Values that are not strings add only their name. Ten parameters with 20-byte names and
    // 30-byte strings make exactly 500 and pass; one more byte drops the event.
    std::size_t bytes = 0;
    for (const auto& param : params) {
        bytes += param.name.size();
        if (const std::string* text = StringValue(param.value)) bytes += text->size();
    }
    if (bytes > 500) {
        DropWhole(out, "parameters take " + std::to_string(bytes) + " bytes, more than 500");
        return out;
    }
    // Nothing is dropped singly here: the parameters go all together or not at all.
    out.params = params;
    return out;
}

Screened MediationEvent(std::string_view name, const TypedParams& params) {
    Screened out;
    // Looser than AnalyticsNameProblem: a leading digit or a reserved prefix passes. An empty name
    // skips the loop, so the size test has to refuse it.
    bool nameOk = !name.empty() && name.size() <= 50;
    for (char c : name) nameOk = nameOk && (IsAlnum(c) || c == '_');
    if (!nameOk) {
        DropWhole(out, "event name " + Quoted(name) + " is not 1 to 50 letters, digits and _");
        return out;
    }
    if (params.size() > 20) {
        DropWhole(out, std::to_string(params.size()) + " parameters, more than 20");
        return out;
    }
    // The return type is spelled out because the literal and the std::string would otherwise
    // deduce different types. Parameter names are tested for emptiness only, not for length or
    // characters.
    KeepPassing(params, out, [](const auto& param) -> std::string {
        if (param.name.empty()) return "parameter name is empty";
        return ValueTooLong(param, 256);
    });
    return out;
}

std::vector<std::string> AttributionAppToken(std::string_view token) {
    bool ok = token.size() == 12;
    for (char c : token) ok = ok && IsAlnum(c);
    // The message leaves the token's text out, unlike the one for event tokens below.
    if (!ok) return {"app token is not 12 letters and digits"};
    return {};
}

Screened AttributionEvent(std::string_view token, const TypedParams& params) {
    Screened out;
    bool ok = token.size() == 6;
    for (char c : token) ok = ok && IsAlnum(c);
    if (!ok) {
        DropWhole(out, "event token " + Quoted(token) + " is not 6 letters and digits");
        return out;
    }
    KeepPassing(params, out, [](const auto& param) -> std::string {
        if (param.name.empty()) return "parameter name is empty";
        // Only strings can be empty here; a numeric zero is kept.
        const std::string* text = StringValue(param.value);
        if (text && text->empty()) return "value of " + Quoted(param.name) + " is empty";
        return "";
    });
    return out;
}

// The three tests are independent, so one impression can return up to three problems.
std::vector<std::string> AttributionAdRevenue(const Vellum::Analytics::Sdk::AttributionAdRevenue& revenue) {
    std::vector<std::string> problems;
    if (revenue.source.empty()) problems.push_back("ad revenue has no source");
    // isfinite is needed beside the sign test because NaN < 0 is false and would slip through.
    // Zero revenue passes.
    if (!std::isfinite(revenue.revenue) || revenue.revenue < 0)
        problems.push_back("ad revenue " + std::to_string(revenue.revenue) + " is not a finite amount of at least 0");
    // Only the shape is tested: "usd" fails, while any three capitals pass, whether or not such a
    // currency exists.
    bool currency = revenue.currency.size() == 3;
    for (char c : revenue.currency) currency = currency && c >= 'A' && c <= 'Z';
    if (!currency) problems.push_back("currency " + Quoted(revenue.currency) + " is not three capital letters");
    return problems;
}

}  // namespace platform::analytics::rules
