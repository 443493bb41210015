/*
 * Turns a conversion value name into its enumerator and supplies the enum's type name as text.
 */
#include "vellum/user/ConversionValueType.h"

#include <array>
#include <utility>

namespace Vellum::User {

bool TryParseEnumName(std::string_view lowerName, ConversionValueType& result) {
    static constexpr std::array<std::pair<std::string_view, ConversionValueType>, 4> Names = {{
        {"none", ConversionValueType::None},
        {"sessions", ConversionValueType::Sessions},
        {"adimpressions", ConversionValueType::AdImpressions},
        {"revenue", ConversionValueType::Revenue},
    }};
    // The comparison is exact, so the caller must lower-case the name first; on failure result
    // keeps its old value.
    for (const auto& [name, value] : Names) {
        if (name == lowerName) {
            result = value;
            return true;
        }
    }
    return false;
}

std::string EnumTypeName(ConversionValueType) { return "ConversionValueType"; }

}  // namespace Vellum::User
