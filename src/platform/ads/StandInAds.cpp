#include "platform/ads/StandInAds.h"

#include <utility>

#include "platform/consent/StandInConsentPlatform.h"
#include "vellum/ads/sdk/AdSdks.h"

namespace platform::ads {

StandInAds::StandInAds(StandInAdNetworkSettings settings, StandInMediationSdk::ConsentFlow consentFlow)
    : network_(std::make_shared<StandInAdNetwork>(std::move(settings))),
      mediation_(std::make_shared<StandInMediationSdk>(network_, std::move(consentFlow))),
      headerBidding_(std::make_shared<StandInHeaderBiddingSdk>(network_)),
      appOpen_(std::make_shared<StandInAppOpenSdk>(network_)) {
    Vellum::Ads::Sdk::MediationSdk::Install(mediation_);
    Vellum::Ads::Sdk::HeaderBiddingSdk::Install(headerBidding_);
    Vellum::Ads::Sdk::AppOpenSdk::Install(appOpen_);
    network_->AttachToCurrentEngine();
}

// Only empties the slots; a service someone else still shares lives on until that pointer goes.
StandInAds::~StandInAds() {
    Vellum::Ads::Sdk::MediationSdk::Install(nullptr);
    Vellum::Ads::Sdk::HeaderBiddingSdk::Install(nullptr);
    Vellum::Ads::Sdk::AppOpenSdk::Install(nullptr);
}

// `done` also runs when the platform is already gone, since the mediation service's start waits
// for it.
StandInMediationSdk::ConsentFlow ConsentFlowOf(std::weak_ptr<consent::StandInConsentPlatform> platform) {
    return [platform](bool existingUser, std::function<void()> done) {
        auto p = platform.lock();
        if (!p) {
            if (done) done();
            return;
        }
        if (existingUser) p->Reset();
        p->RunConsentFlow([done](auto) {
            if (done) done();
        });
    };
}

}  // namespace platform::ads
