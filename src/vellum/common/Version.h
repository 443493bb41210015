#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Vellum {

/// A version of two to four dot-separated non-negative numbers; absent parts are -1 and order
/// before any present one ("1.2" < "1.2.0").
struct Version {
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;

    /// nullopt unless the text is two to four numbers separated by dots.
    static std::optional<Version> TryParse(std::string_view text);
    /// As TryParse; std::invalid_argument for other text.
    static Version Parse(std::string_view text);
    std::string ToString() const;

    auto operator<=>(const Version&) const = default;
};

}  // namespace Vellum
