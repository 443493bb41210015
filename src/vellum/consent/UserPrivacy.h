#pragma once
#include <string>
#include <vector>

#include "vellum/ads/values/AdTypes.h"
#include "vellum/common/Ternary.h"

namespace Vellum::Consent {

/// The IAB consent strings a consent platform leaves in the app's plain preferences.
class UserPrivacy {
public:
    /// "IABTCF_TCString", "" when absent.
    static std::string TCString();
    /// "IABTCF_AddtlConsent", "" when absent.
    static std::string ACString();
    /// "IABTCF_gdprApplies": 1 True, 0 False, anything else (absent included) Undefined.
    static Ternary GdprApplies();
    /// One answer per network: all Undefined unless GdprApplies is True; then True when the
    /// network's additional-consent provider id is listed in ACString, False when not, and
    /// Undefined for a network without a provider id.
    static std::vector<Ternary> IsConsentedWithACString(const std::vector<Ads::AdNetwork>& networks);
    /// The platform's app-tracking authorization; none on Android.
    static Ternary AppTrackingTransparencyStatus() { return Ternary::Undefined; }
};

}  // namespace Vellum::Consent
