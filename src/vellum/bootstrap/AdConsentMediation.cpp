#include "vellum/bootstrap/AdConsentMediation.h"

#include <functional>
#include <utility>

#include "vellum/ads/AdManager.h"
#include "vellum/ads/mediation/ApplovinAdMediation.h"
#include "vellum/consent/ConsentMediation.h"

namespace Vellum {

namespace {

using Ads::AdManager;
using Ads::AdMediationType;
using ConsentStatus = Consent::ConsentManagementPlatformStatus;
using Reply = std::function<void(bool, ConsentStatus)>;

// The two areas name the same three statuses with the same numbers.
ConsentStatus ToConsent(Ads::ConsentManagementPlatformStatus status) {
    switch (status) {
        case Ads::ConsentManagementPlatformStatus::NotRequired: return ConsentStatus::NotRequired;
        case Ads::ConsentManagementPlatformStatus::Obtained: return ConsentStatus::Obtained;
        case Ads::ConsentManagementPlatformStatus::Undefined: break;
    }
    return ConsentStatus::Undefined;
}

bool IsApplovinMediation() { return AdManager::Exists() && AdManager::Instance().MediationType() == AdMediationType::ApplovinMax; }

bool UsesConsentFlow() {
    if (!IsApplovinMediation()) return false;
    const AdManager& ads = AdManager::Instance();
    // Only when the mediation service itself will run: the dummy ads of a development build and the
    // unserved adapter for missing ids start no service, so their "start" would record a consent that
    // nobody was asked for.
    return ads.UsesApplovinConsentFlow && !ads.ShouldUseDummyInterstitialAds() && ads.ChosenAdIds() != nullptr;
}

}  // namespace

void InstallAdConsentMediation() {
    Consent::ConsentMediation& seam = Consent::ConsentMediation::Current();
    if (!seam.usesConsentFlow) seam.usesConsentFlow = UsesConsentFlow;
    if (!seam.isApplovinMediation) seam.isApplovinMediation = IsApplovinMediation;
    if (!seam.initAdMediation)
        seam.initAdMediation = [](Reply started) {
            AdManager::Instance().InitAdMediation([started = std::move(started)](bool success) {
                if (started) started(success, ToConsent(AdManager::Instance().GetConsentManagementPlatformStatus()));
            });
        };
    if (!seam.updateStatus)
        seam.updateStatus = [](Reply done) {
            AdManager::Instance().UpdateConsentManagementPlatformStatus(
                [done = std::move(done)](bool success, Ads::ConsentManagementPlatformStatus status) {
                    if (done) done(success, ToConsent(status));
                });
        };
    if (!seam.setPrivacy) seam.setPrivacy = Ads::ApplovinAdMediation::SetUserPrivacy;
}

}  // namespace Vellum
