#pragma once
#include <functional>

#include "vellum/consent/ConsentData.h"

namespace Vellum::Consent {

/// The ad layer's side of the mediation consent path: set by the ad layer when its mediation runs
/// its own consent flow (or by a test with a scripted mediation). Unset members mean "no mediation
/// consent flow", so consent drives the consent platform itself.
struct ConsentMediation {
    /// The ad settings exist, the mediation type is ApplovinMax and its consent flow is on.
    std::function<bool()> usesConsentFlow;
    /// The ad settings exist and the mediation type is ApplovinMax.
    std::function<bool()> isApplovinMediation;
    /// Starts the adapter (AdManager.InitAdMediation); reports whether it started and the
    /// adapter's platform status.
    std::function<void(std::function<void(bool, ConsentManagementPlatformStatus)>)> initAdMediation;
    /// Lets the user revisit the platform consent through the mediation.
    std::function<void(std::function<void(bool, ConsentManagementPlatformStatus)>)> updateStatus;
    /// Tells the mediation SDK the user's consent and the do-not-sell flag.
    std::function<void(bool hasUserConsent, bool doNotSell)> setPrivacy;

    /// The process's one seam; its process reset empties it.
    static ConsentMediation& Current();
    bool UsesConsentFlow() const { return usesConsentFlow && usesConsentFlow() && initAdMediation; }
    bool IsApplovinMediation() const { return isApplovinMediation && isApplovinMediation(); }
};

}  // namespace Vellum::Consent
