// Event and parameter names may come from settings and remote text: any bytes must validate into
// a name the services accept.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vellum/analytics/keys/EventKeyValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = Vellum::Analytics::EventKeyValidator::Validate(text);
    const std::string& name = result.validName;
    if (name.empty() || name.size() > Vellum::Analytics::EventKeyValidator::MaxLength) __builtin_trap();
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) __builtin_trap();
    }
    for (std::string_view prefix : Vellum::Analytics::EventKeyValidator::prohibitedPrefixes)
        if (name.starts_with(prefix)) __builtin_trap();
    // A valid name is a fixed point, and only a changed name reports errors.
    const auto again = Vellum::Analytics::EventKeyValidator::Validate(name);
    if (again.validName != name || again.HasError()) __builtin_trap();
    if ((name != text) != result.HasError()) __builtin_trap();
    (void)result.ToString();
    return 0;
}
