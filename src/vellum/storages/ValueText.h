#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include <nlohmann/json.hpp>

// The text form of values inside a key-value store: primitives in their plain text form
// (booleans "True"/"False", numbers in the invariant "." form), text as is, anything else as JSON.
namespace Vellum::Storages::ValueText {

/// Text in any of its forms; decayed, so a string literal or a char buffer counts (a literal
/// deduces as a char array, which would otherwise take the JSON path and store quoted text).
template <class T>
inline constexpr bool IsText =
    std::is_same_v<std::decay_t<T>, std::string> || std::is_same_v<std::decay_t<T>, std::string_view> ||
    std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>;

/// The types Get<T> converts back: 32/64-bit signed integers, float, double, bool, text.
template <class T>
inline constexpr bool IsSupportedPrimitive = std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                                             std::is_same_v<T, double> ||
                                             (std::is_integral_v<T> && std::is_signed_v<T> &&
                                              !std::is_same_v<T, char> && (sizeof(T) == 4 || sizeof(T) == 8));

/// Arithmetic and enum types are "primitive": stored as text, and Get<T> of one it cannot convert
/// back is refused.
template <class T>
inline constexpr bool IsPrimitive = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// Shortest text that parses back to the same number.
template <class T>
std::string FormatNumber(T value) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

template <class T>
std::string Format(const T& value) {
    if constexpr (IsText<T>) {
        if constexpr (std::is_pointer_v<T>) {
            if (value == nullptr) return std::string();
        }
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        return FormatNumber(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return FormatNumber(value);
    } else {
        return nlohmann::ordered_json(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
}

/// The whole text must be the number: no spaces, no sign other than a leading '-'.
template <class T>
std::optional<T> ParseNumberStrict(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || text.empty()) return std::nullopt;
    return value;
}

/// Forgives surrounding white space and a leading '+'.
template <class T>
std::optional<T> ParseNumberLenient(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return ParseNumberStrict<T>(text);
}

/// "True" or "False" in any letter case, surrounding white space forgiven.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace Vellum::Storages::ValueText
