/*
 * Sorts the device into privacy regions from its region code, plus its time zone for the
 * Californian test. The tests on given facts hold the rules, and the device versions pass them
 * what LocaleInfo reports at each call.
 */
#include "vellum/consent/region/SensitiveResion.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "vellum/common/LocaleInfo.h"

namespace Vellum::Consent {

namespace {
// Keep the array size equal to the number of codes: a larger size would pad the list with empty
// entries, and an unknown region ("") would then match as European.
constexpr std::array<std::string_view, 68> GDPRRegions = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT",
    "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "GF", "GP", "MQ", "ME", "YT", "RE",
    "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW", "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG",
    "KY", "FK", "MS", "PN", "SH", "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG", "NO", "IS", "CH"};
}  // namespace

std::string SensitiveResion::Region() { return LocaleInfo::Current()->Region(); }

bool SensitiveResion::IsGDPRRegion(const std::string& region) {
    // The comparison is exact and case-sensitive, so "DE" matches and "de" does not.
    return std::find(GDPRRegions.begin(), GDPRRegions.end(), region) != GDPRRegions.end();
}

bool SensitiveResion::IsCCPARegion(bool sensitiveToCCPA, const std::string& region, const std::string& timeZoneId) {
    if (!sensitiveToCCPA) return false;
    return region == "US" && (timeZoneId == "America/Los_Angeles" || timeZoneId == "US/Pacific");
}

bool SensitiveResion::IsInGDPR() { return IsGDPRRegion(Region()); }

bool SensitiveResion::IsInCCPA() {
    // Returning here avoids asking for the region and time zone while the switch is off.
    if (!IsSensitiveToCCPA) return false;
    return IsCCPARegion(IsSensitiveToCCPA, Region(), LocaleInfo::Current()->TimeZoneId());
}

bool SensitiveResion::IsSensitiveToPrivacy() { return IsInGDPR() || IsInCCPA(); }
bool SensitiveResion::IsSensitiveToGoogle() { return Region() == "CN"; }
bool SensitiveResion::IsInJapan() { return Region() == "JP"; }

}  // namespace Vellum::Consent
