#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "vellum/ads/mediation/AdMediation.h"
#include "vellum/ads/ui/DummyAds.h"

namespace Vellum::Ads {

/// The development build's adapter: every load succeeds at once, every show puts the on-screen
/// DummyAds panel up and pays a small fixed revenue a frame later, and the panel's close button
/// ends the ad. Its delayed steps run on the main thread's action container.
class DummyAdMediation : public AdMediation, public std::enable_shared_from_this<DummyAdMediation> {
public:
    static constexpr std::string_view AppOpenId = "N/A";

    /// Hides the panel at once; the panel must outlive nothing: a destroyed one reads as absent.
    explicit DummyAdMediation(DummyAds* dummy);

    void LoadBanner(AdPosition position) override;
    void HideBanner() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void HideInterstitial(float delay) override;
    void LoadRewardedAd() override;
    void ShowRewardedAd() override;
    void HideRewardedAd(const AdReward& reward) override;
    void LoadAppOpenAd() override;
    void ShowAppOpenAd() override;
    void HideAppOpenAd(float delay) override;
    bool ShouldShowPreAdsDialogForAppOpenAds() const override { return true; }

    DummyAds* Panel() const { return dummy.get(); }

private:
    /// Runs step on the next frame while this adapter lives.
    void NextFrame(std::function<void(DummyAdMediation&)> step);
    void AfterFrames(int frames, std::function<void(DummyAdMediation&)> step);
    void AfterRealtime(float seconds, std::function<void(DummyAdMediation&)> step);

    engine::Ref<DummyAds> dummy;
};

}  // namespace Vellum::Ads
