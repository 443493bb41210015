#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Vellum::User {

/// Which measure the install-conversion value follows.
enum class ConversionValueType : std::int32_t {
    None = -1,
    Sessions = 0,
    AdImpressions = 1,
    Revenue = 2
};

/// Finds the member whose lower-case name is lowerName.
bool TryParseEnumName(std::string_view lowerName, ConversionValueType& result);
/// The enum's type name, for messages.
std::string EnumTypeName(ConversionValueType);

}  // namespace Vellum::User
