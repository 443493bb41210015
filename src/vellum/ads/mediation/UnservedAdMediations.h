#pragma once
#include <string>

#include "vellum/ads/mediation/AdMediation.h"

// The adapters of mediation services this framework names but does not serve: configuration
// records that start no service. A game that selects one gets no ads; its start is reported as
// failed (not left unanswered), so the start-up sequence, analytics and the remote values go on.
namespace Vellum::Ads {

/// The open-bidding service's record; the framework draws its own banner backdrop for it.
class AdmobAdMediation : public AdMediation {
public:
    AdmobAdMediation(engine::RuntimePlatform platform, std::string bannerId, std::string interstitialId,
                     std::string rewardedVideoId);
    void InitSdk() override;
};

/// The level-play service's record: an app key, and ids it does not need.
class IronsourceAdMediation : public AdMediation {
public:
    static constexpr const char* NeedlessId = "NEEDLESS_TO_SET";
    explicit IronsourceAdMediation(engine::RuntimePlatform platform, std::string appKey = {});
    std::string IronsourceAppKey;
    void InitSdk() override;
};

/// The waterfall service's record.
class MopubAdMediation : public AdMediation {
public:
    MopubAdMediation(engine::RuntimePlatform platform, std::string bannerId, std::string interstitialId,
                     std::string rewardedVideoId);
    void InitSdk() override;
};

}  // namespace Vellum::Ads
