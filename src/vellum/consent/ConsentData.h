#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/DateTime.h"
#include "vellum/common/Ternary.h"

namespace Vellum::Consent {

/// What the consent platform last reported.
enum class ConsentManagementPlatformStatus : std::int32_t {
    Undefined = 0,
    NotRequired = 1,
    Obtained = 2
};

/// The stored "consent" record: the region answer, the framework consent, the last platform status
/// and when that status changed (a tick-encoded local date).
struct ConsentData {
    Ternary IsSensitiveRegionForQuillmoth = Ternary::Undefined;
    Ternary ConsentToQuillmoth = Ternary::Undefined;
    int ConsentToConsentManagementPlatform = 0;
    std::string DateOfConsentToConsentManagementPlatformString;

    ConsentManagementPlatformStatus GetConsentToConsentManagementPlatform() const;
    /// Undefined clears the status and the date; the status already held changes nothing (the
    /// date stays); any other status is stored with the date `now`.
    void SetConsentToConsentManagementPlatform(ConsentManagementPlatformStatus status);
    /// The stored date as local time; the smallest date when none (or none readable) is stored.
    DateTime GetDateOfConsentToConsentManagementPlatform() const;
};

/// The date text: the decimal form of a 64-bit value whose bit 63 marks a local time and whose
/// bits 0-61 hold the instant as UTC ticks (so a local time's text is negative).
std::string FormatConsentDate(const DateTime& local);
/// Reads FormatConsentDate's text back as local time; nullopt for "" or text that is not such a
/// value (not a number, out of range, or not marked local or UTC).
std::optional<DateTime> ParseConsentDate(std::string_view text);

void to_json(nlohmann::ordered_json& json, const ConsentData& data);
/// Absent fields keep their defaults; values outside their enums read as Undefined.
void from_json(const nlohmann::ordered_json& json, ConsentData& data);

}  // namespace Vellum::Consent
