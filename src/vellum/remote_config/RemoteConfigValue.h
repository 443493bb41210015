#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace Vellum::RemoteConfig {

/// A default handed to the service: boolean, 64-bit integer, double or text.
using DefaultValue = std::variant<bool, std::int64_t, double, std::string>;

/// The text of a default as the service stores it ("true", "42", "0.5", the text itself).
std::string ToValueText(const DefaultValue& value);

/// One value as the service keeps it: text, converted on each read. A text that is not of the
/// kind asked for reads as false or 0, never as an error.
struct RemoteConfigValue {
    std::string text;

    const std::string& AsString() const { return text; }
    /// True for "1", "true", "t", "yes", "y" and "on" in any case; false for anything else.
    bool AsBool() const;
    /// The whole text as a decimal integer (optional sign); 0 when it is not one or out of range.
    std::int64_t AsLong() const;
    /// The whole text as a decimal number; 0 when it is not a finite one.
    double AsDouble() const;
};

}  // namespace Vellum::RemoteConfig
