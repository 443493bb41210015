#include "vellum/ads/ui/BannerStrip.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/ui/BannerBackground.h"
#include "vellum/ui/DisplayMetricsUtil.h"

namespace Vellum::Ads {

namespace {
bool ShowsBanners(const AdManager& manager) {
    return manager.isAvailable && manager.usesBanner && !manager.ShouldUseDummyInterstitialAds();
}
}  // namespace

bool BannerStrip::IsReserved() {
    if (AdManager::IsInstantiated()) return ShowsBanners(AdManager::Instance());
    // Not started yet (the first level is laid out before consent starts the ads): its settings
    // say whether banners will come. Asking must not start the manager: its start-up belongs to
    // the start-up sequence, and its clocks start with it.
    const auto settings = AdManager::LoadFromResources();
    return settings && ShowsBanners(*settings);
}

BannerStrip::Room BannerStrip::ReservedRoom() {
    if (!IsReserved()) return {};
    const AdPosition position = AdManager::Instance().bannerPosition;
    if (position == AdPosition::Centered) return {};
    const int band = std::max(UI::DisplayMetricsUtil::DpToPx(HeightDp), BannerBackground::CalcBannerHeight());
    const engine::Rect safe = engine::Screen::safeArea();
    const bool top = position == AdPosition::TopLeft || position == AdPosition::TopCenter ||
                     position == AdPosition::TopRight;
    if (top) {
        const int outside = std::max(0, engine::Screen::height() - static_cast<int>(safe.y + safe.height));
        return {0, band + outside};
    }
    return {band + std::max(0, static_cast<int>(safe.y)), 0};
}

}  // namespace Vellum::Ads
