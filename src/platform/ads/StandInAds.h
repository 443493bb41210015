#pragma once
#include <memory>

#include "platform/ads/StandInAdNetwork.h"
#include "platform/ads/StandInAdNetworkSettings.h"
#include "platform/ads/StandInAppOpenSdk.h"
#include "platform/ads/StandInHeaderBiddingSdk.h"
#include "platform/ads/StandInMediationSdk.h"

namespace platform::consent {
class StandInConsentPlatform;
}

namespace platform::ads {

/// The stand-in ad network's three services (mediation, header bidding, app-open) over one
/// network, installed in the framework's slots for as long as this object lives; the silent
/// null services come back after.
class StandInAds {
public:
    StandInAds(StandInAdNetworkSettings settings, StandInMediationSdk::ConsentFlow consentFlow);
    ~StandInAds();
    StandInAds(const StandInAds&) = delete;
    StandInAds& operator=(const StandInAds&) = delete;

    StandInAdNetwork& network() { return *network_; }
    StandInMediationSdk& mediation() { return *mediation_; }
    StandInHeaderBiddingSdk& headerBidding() { return *headerBidding_; }
    StandInAppOpenSdk& appOpen() { return *appOpen_; }

private:
    std::shared_ptr<StandInAdNetwork> network_;
    std::shared_ptr<StandInMediationSdk> mediation_;
    std::shared_ptr<StandInHeaderBiddingSdk> headerBidding_;
    std::shared_ptr<StandInAppOpenSdk> appOpen_;
};

/// The consent platform's flow as the mediation service runs it: the update and the form when
/// required; for a user who answered before, the answer is forgotten first so the form shows again.
StandInMediationSdk::ConsentFlow ConsentFlowOf(std::weak_ptr<consent::StandInConsentPlatform> platform);

}  // namespace platform::ads
