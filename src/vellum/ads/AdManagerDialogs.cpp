// The ad manager's own screens beside the ads: the pre-ad dialog that counts down before a
// full-screen ad and the backdrop behind the banner, each made once from its factory and kept.
#include <mutex>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessResets.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/ui/BannerBackground.h"
#include "vellum/ads/ui/PreAdsDialog.h"

namespace Vellum::Ads {

namespace {

// Both factories share one mutex, which guards only setting, copying and clearing them; a factory
// itself runs after the lock is released.
struct ScreenFactories {
    std::mutex mutex;
    AdManager::PreAdsDialogFactory preAdsDialog;
    AdManager::BannerBackgroundFactory bannerBackground;
};

// Built on the first call, and the reset is registered once along with it. The reset empties both
// factories, after which the getters fall back to CreateDefault.
ScreenFactories& Factories() {
    static ScreenFactories factories;
    static const engine::ProcessReset reset("AdManager screen factories", [] {
        std::lock_guard lock(factories.mutex);
        factories.preAdsDialog = nullptr;
        factories.bannerBackground = nullptr;
    });
    return factories;
}

}  // namespace

void AdManager::SetPreAdsDialogFactory(PreAdsDialogFactory factory) {
    std::lock_guard lock(Factories().mutex);
    Factories().preAdsDialog = std::move(factory);
}

void AdManager::SetBannerBackgroundFactory(BannerBackgroundFactory factory) {
    std::lock_guard lock(Factories().mutex);
    Factories().bannerBackground = std::move(factory);
}

// The factory is consulted only while no dialog is held, so one set later does not replace an
// existing dialog. A null result is not remembered: the next call tries again.
PreAdsDialog* AdManager::GetPreAdsDialog() {
    if (!preAdsDialog) {
        PreAdsDialogFactory factory;
        {
            std::lock_guard lock(Factories().mutex);
            // Copied out so the factory runs unlocked; one that set a factory itself would
            // otherwise block on this non-recursive mutex.
            factory = Factories().preAdsDialog;
        }
        preAdsDialog = factory ? factory() : PreAdsDialog::CreateDefault();
        if (preAdsDialog) preAdsDialog->gameObject()->SetActive(false);
    }
    return preAdsDialog.get();
}

// Works like GetPreAdsDialog, but leaves the new backdrop's active state alone. DestroyBanner
// empties the pointer, so the next call here builds a new backdrop.
BannerBackground* AdManager::GetBannerBackground() {
    if (!bannerBackground) {
        BannerBackgroundFactory factory;
        {
            std::lock_guard lock(Factories().mutex);
            factory = Factories().bannerBackground;
        }
        bannerBackground = factory ? factory() : BannerBackground::CreateDefault();
    }
    return bannerBackground.get();
}

void AdManager::ShowInterstitialWithDialog(Callback onSuccess, FailureCallback onFailure, Callback onStart) {
    ShowInterstitialWithDialog(DefaultInterstitialAdKey, std::move(onSuccess), std::move(onFailure),
                               std::move(onStart));
}

void AdManager::ShowInterstitialWithDialog(const std::string& key, Callback onSuccess, FailureCallback onFailure,
                                           Callback onStart) {
    PreAdsDialog* dialog = GetPreAdsDialog();
    // With no dialog, or a delay of 0 or less, there is nothing to count down and the ad is
    // requested directly.
    if (!dialog || dialog->Delay() <= 0.0f) {
        ShowInterstitialWithKey(key, std::move(onSuccess), std::move(onFailure), std::move(onStart));
        return;
    }
    dialog->ShowInterstitialWithKey(key, std::move(onSuccess), std::move(onFailure), std::move(onStart));
}

}  // namespace Vellum::Ads
