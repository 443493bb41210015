#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "vellum/analytics/keys/Validation.h"

namespace Vellum::Analytics {

/// Rewrites event and parameter names into the form the analytics services accept: letters,
/// digits and "_" only (".", "-", "+" and space become "_", anything else is dropped), no
/// reserved prefix (an "X" goes in front), not empty, at most 40 characters. Never fails.
class EventKeyValidator {
public:
    static constexpr std::size_t MaxLength = 40;
    static constexpr std::array<std::string_view, 4> prohibitedPrefixes = {"firebase_", "google_", "ga_", "engine_"};
    static constexpr std::string_view replaceToUnderScore = ".-+ ";

    /// Validates with the process's one validator.
    static Validation Validate(std::string_view name);
    /// The same result as Validate.
    static Validation ValidateWithoutAssertion(std::string_view name);

    /// The process's validator, made on first use; its tables are only read after that.
    static const EventKeyValidator& Instance();
    Validation ValidateName(std::string_view name) const;

private:
    EventKeyValidator();
    std::array<bool, 128> validChars{};
};

}  // namespace Vellum::Analytics
