#include "vellum/ads/ui/BannerStrip.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/ui/BannerBackground.h"
#include "vellum/ui/DisplayMetricsUtil.h"

namespace Vellum::Ads {

bool BannerStrip::IsReserved() {
    // Only a manager already running shows banners; asking must not start one (its start-up
    // belongs to the start-up sequence, and its clocks start with it).
    if (!AdManager::IsInstantiated()) return false;
    const AdManager& manager = AdManager::Instance();
    return manager.isAvailable && manager.usesBanner && !manager.ShouldUseDummyInterstitialAds();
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
