#pragma once
#include <concepts>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "vellum/analytics/sdk/SdkValues.h"

namespace Vellum::Analytics {

/// The declared type of one event parameter; values of any other type travel as their text.
enum class ParameterType { Bool, Int32, Int64, Float, Double, String, Other };

/// One parameter value with its runtime type.
using EventValue = Sdk::TypedValue;
/// An event's values in send order.
using EventValues = std::vector<EventValue>;

/// The tag's name ("Int32").
const char* ToString(ParameterType type);
/// The value's text form in the invariant culture: "True"/"False", shortest round-trip numbers.
std::string ToText(const EventValue& value);
/// The tag of the value's runtime type.
ParameterType TypeOf(const EventValue& value);

/// The tag of a parameter declared as T.
template <class T>
constexpr ParameterType ParameterTypeOf() {
    if constexpr (std::same_as<T, bool>) return ParameterType::Bool;
    else if constexpr (std::same_as<T, std::int32_t>) return ParameterType::Int32;
    else if constexpr (std::same_as<T, std::int64_t>) return ParameterType::Int64;
    else if constexpr (std::same_as<T, float>) return ParameterType::Float;
    else if constexpr (std::same_as<T, double>) return ParameterType::Double;
    else if constexpr (std::same_as<T, std::string>) return ParameterType::String;
    else return ParameterType::Other;
}

/// Whether a caller's U may fill a parameter declared as T: the same type, text for a string,
/// or a number that converts to T without narrowing (never to or from bool).
template <class T, class U>
concept AcceptsValue =
    std::same_as<std::remove_cvref_t<U>, T> ||
    (std::same_as<T, std::string> && std::convertible_to<U, std::string_view>) ||
    (std::is_arithmetic_v<T> && !std::same_as<T, bool> && std::is_arithmetic_v<std::remove_cvref_t<U>> &&
     !std::same_as<std::remove_cvref_t<U>, bool> && requires(std::remove_cvref_t<U> u) { T{u}; });

/// The value of a parameter declared as T; a type outside the six travels as its text.
template <class T, class U>
EventValue ToEventValue(U&& value) {
    if constexpr (ParameterTypeOf<T>() != ParameterType::Other) {
        return EventValue(T(std::forward<U>(value)));
    } else {
        std::ostringstream text;
        text.imbue(std::locale::classic());
        if constexpr (std::is_enum_v<T>) text << static_cast<std::underlying_type_t<T>>(value);
        else text << value;
        return EventValue(text.str());
    }
}

}  // namespace Vellum::Analytics
