/*
 * Gives event values their text form and type tag by visiting the variant, so both follow the type
 * held at run time.
 */
#include "vellum/analytics/keys/EventValue.h"

#include <charconv>
#include <cmath>
#include <variant>

namespace Vellum::Analytics {

const char* ToString(ParameterType type) {
    switch (type) {
        case ParameterType::Bool: return "Bool";
        case ParameterType::Int32: return "Int32";
        case ParameterType::Int64: return "Int64";
        case ParameterType::Float: return "Float";
        case ParameterType::Double: return "Double";
        case ParameterType::String: return "String";
        case ParameterType::Other: return "Other";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Other";
}

namespace {
template <class Number>
std::string NumberText(Number number) {
    if constexpr (std::is_floating_point_v<Number>) {
        // Handled first because to_chars would write "nan" and "inf" instead of these spellings.
        if (std::isnan(number)) return "NaN";
        if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    // to_chars ignores the locale and keeps the number's own type, so the float 0.1f gives "0.1"
    // and not the longer digits of its double value. The longest results, about 24 characters, fit
    // the buffer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return std::string(buffer, end);
}
}  // namespace

std::string ToText(const EventValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // bool needs its own branch ahead of the numbers, since to_chars takes no bool.
            if constexpr (std::same_as<V, bool>) return v ? "True" : "False";
            else if constexpr (std::same_as<V, std::string>) return v;
            else return NumberText(v);
        },
        value);
}

ParameterType TypeOf(const EventValue& value) {
    return std::visit([](const auto& v) { return ParameterTypeOf<std::decay_t<decltype(v)>>(); }, value);
}

}  // namespace Vellum::Analytics
