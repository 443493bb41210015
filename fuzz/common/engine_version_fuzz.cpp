// Version texts come from the build and from remote values: any pair must compare or be refused.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "vellum/common/VellumVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    // A zero byte splits the input into the two texts.
    const auto split = all.find('\0');
    const std::string_view lhs = all.substr(0, split);
    const std::string_view rhs = split == std::string_view::npos ? std::string_view() : all.substr(split + 1);
    try {
        const int result = Vellum::VellumVersion::CompareEngineVersions(lhs, rhs);
        if (result < -1 || result > 1) __builtin_trap();
    } catch (const std::invalid_argument&) {}
    return 0;
}
