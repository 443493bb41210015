/*
 * Turns typed defaults into text and reads text back as a boolean, integer or double. Both
 * directions avoid the process locale for numbers, so a double written here reads back unchanged
 * on any device. The numeric readers accept a text only as a whole and otherwise give zero.
 */
#include "vellum/remote_config/RemoteConfigValue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <string_view>
#include <system_error>

namespace Vellum::RemoteConfig {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// from_chars takes no leading "+", which the decimal texts people type into a console often have.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" is left alone, because stripping it would make an invalid text
    // read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

}  // namespace

std::string ToValueText(const DefaultValue& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(double d) const {
            // Shortest text that reads back as the same double, whatever the process locale.
            std::array<char, 64> buffer{};
            auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), d);
            return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

bool RemoteConfigValue::AsBool() const {
    static constexpr std::array<std::string_view, 6> Truthy = {"1", "true", "t", "yes", "y", "on"};
    const std::string lower = Lower(text);
    return std::find(Truthy.begin(), Truthy.end(), lower) != Truthy.end();
}

std::int64_t RemoteConfigValue::AsLong() const {
    const std::string_view t = WithoutPlus(text);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end check rejects trailing characters: "42" gives 42, while "42.0", "42 " and an empty
    // text give 0.
    if (ec != std::errc{} || end != t.data() + t.size()) return 0;
    return value;
}

double RemoteConfigValue::AsDouble() const {
    const std::string_view t = WithoutPlus(text);
    double value = 0.0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", so the finite check is needed to turn those into 0.
    // Exponents are allowed: "1e3" gives 1000.
    if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(value)) return 0.0;
    return value;
}

}  // namespace Vellum::RemoteConfig
