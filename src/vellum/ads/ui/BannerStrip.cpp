#include "vellum/ads/ui/BannerStrip.h"

#include <algorithm>
#include <optional>

#include "engine/core/Screen.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/ui/BannerBackground.h"
#include "vellum/ui/DisplayMetricsUtil.h"

namespace Vellum::Ads {

namespace {
bool ShowsBanners(const AdManager& manager) {
    return manager.isAvailable && manager.usesBanner && !manager.ShouldUseDummyInterstitialAds();
}

// Where banners will come, or none. Asking must not start the manager: its start-up belongs to
// the start-up sequence, and its clocks start with it. Not started yet (the first level is laid
// out before consent starts the ads), its settings say where banners will come.
std::optional<AdPosition> ReservedPosition() {
    if (AdManager::IsInstantiated()) {
        const AdManager& manager = AdManager::Instance();
        return ShowsBanners(manager) ? std::optional(manager.bannerPosition) : std::nullopt;
    }
    const auto settings = AdManager::LoadFromResources();
    return settings && ShowsBanners(*settings) ? std::optional(settings->bannerPosition) : std::nullopt;
}

}  // namespace

bool BannerStrip::IsReserved() { return ReservedPosition().has_value(); }

BannerStrip::Room BannerStrip::ReservedRoom() {
    const std::optional<AdPosition> reserved = ReservedPosition();
    if (!reserved) return {};
    const AdPosition position = *reserved;
    if (position == AdPosition::Centered) return {};
    const int band = std::max(UI::DisplayMetricsUtil::DpToPx(HeightDp), BannerBackground::CalcBannerHeight());
    const engine::Rect safe = engine::Screen::safeArea();
    const bool top =
        position == AdPosition::TopLeft || position == AdPosition::TopCenter || position == AdPosition::TopRight;
    if (top) {
        const int outside = std::max(0, engine::Screen::height() - static_cast<int>(safe.y + safe.height));
        return {0, band + outside};
    }
    return {band + std::max(0, static_cast<int>(safe.y)), 0};
}

}  // namespace Vellum::Ads
