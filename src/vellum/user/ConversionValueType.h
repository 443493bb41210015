#pragma once
#include <cstdint>

namespace Vellum::User {

/// Which measure the install-conversion value follows.
enum class ConversionValueType : std::int32_t {
    None = -1,
    Sessions = 0,
    AdImpressions = 1,
    Revenue = 2
};

}  // namespace Vellum::User
