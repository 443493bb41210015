/*
 * Fills the configuration of three mediation adapters and answers their start with a failure. The
 * constructors pass the mediation type, the platform and the ad unit ids to the AdMediation base.
 * Each InitSdk override hands itself to one shared helper, which logs the type and raises the
 * inited event with false.
 */
#include "vellum/ads/mediation/UnservedAdMediations.h"

#include <utility>

#include "engine/core/Log.h"
#include "vellum/ads/values/AdTypes.h"

namespace Vellum::Ads {

namespace {
// Left unanswered, the ad manager would wait for this start for the whole run, and the start-up
// sequence (analytics, the remote values the level's loading cover waits for) with it.
void ReportNoService(AdMediation& adapter) {
    engine::Log::Error("AdManager: " + ToString(adapter.Type) + " is not served by this build; no ads this run");
    // Raised inside the InitSdk call itself, not later from a callback, so whoever handles the
    // event must be ready before calling InitSdk.
    adapter.EmitInitedSdkEvent(false);
}
}  // namespace

AdmobAdMediation::AdmobAdMediation(engine::RuntimePlatform platform, std::string bannerId,
                                   std::string interstitialId, std::string rewardedVideoId)
    : AdMediation(AdMediationType::AdmobOpenbidding, platform, std::move(bannerId), std::move(interstitialId),
                  std::move(rewardedVideoId)) {
    ShouldShowVellumCommonBannerBackground = true;
}

void AdmobAdMediation::InitSdk() { ReportNoService(*this); }

IronsourceAdMediation::IronsourceAdMediation(engine::RuntimePlatform platform, std::string appKey)
    : AdMediation(AdMediationType::IronsourceLevelplay, platform, NeedlessId, NeedlessId, NeedlessId),
      IronsourceAppKey(std::move(appKey)) {
    ShouldShowVellumCommonBannerBackground = true;
}

void IronsourceAdMediation::InitSdk() { ReportNoService(*this); }

MopubAdMediation::MopubAdMediation(engine::RuntimePlatform platform, std::string bannerId,
                                   std::string interstitialId, std::string rewardedVideoId)
    : AdMediation(AdMediationType::MopubWaterfall, platform, std::move(bannerId), std::move(interstitialId),
                  std::move(rewardedVideoId)) {}

void MopubAdMediation::InitSdk() {
    // Set here rather than in the constructor as the other two do, so until InitSdk runs the flag
    // keeps the value the base gave it.
    ShouldShowVellumCommonBannerBackground = true;
    ReportNoService(*this);
}

}  // namespace Vellum::Ads
