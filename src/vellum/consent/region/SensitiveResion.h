#pragma once
#include <string>

namespace Vellum::Consent {

/// The privacy-sensitive regions, tested on the region code the platform's locale query reports.
class SensitiveResion {
public:
    /// Whether California's privacy rules are checked at all; off, so IsInCCPA is false.
    static constexpr bool IsSensitiveToCCPA = false;

    /// The device's two-letter region code ("" when unknown).
    static std::string Region();
    /// One of the 68 regions under the European rules (the EU, the EEA, the UK and their territories).
    static bool IsInGDPR();
    /// Region "US" in the Pacific time zone, while IsSensitiveToCCPA is on.
    static bool IsInCCPA();
    static bool IsSensitiveToPrivacy();
    /// Region "CN": the remote-config service is not reached there.
    static bool IsSensitiveToGoogle();
    static bool IsInJapan();

    /// The tests on given facts, which the ones above apply to the device's.
    static bool IsGDPRRegion(const std::string& region);
    static bool IsCCPARegion(bool sensitiveToCCPA, const std::string& region, const std::string& timeZoneId);
};

}  // namespace Vellum::Consent
