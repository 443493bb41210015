#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "platform/ads/Creatives.h"
#include "vellum/ads/sdk/AdSdks.h"

namespace platform::ads {

/// The stand-in network's banner: a strip 50 dp high across the screen at the requested position,
/// in the background colour the app asked for, with a 320 x 50 dp creative of one of our fictional
/// apps in it (dp scaled by the display's density). Drawn above the game's canvases, below the
/// full-screen ads, and kept across scene loads.
class BannerAdView : public engine::Cloneable<BannerAdView> {
public:
    static constexpr std::string_view ObjectName = "StandInBanner";
    static constexpr int SortingOrder = 30050;
    static constexpr float WidthDp = 320;
    static constexpr float HeightDp = 50;

    /// A new, hidden banner; `clicked` when the player presses the creative.
    static BannerAdView* Create(Vellum::Ads::Sdk::BannerPosition position, std::function<void()> clicked);

    void SetPosition(Vellum::Ads::Sdk::BannerPosition position);
    void SetBackgroundColor(engine::Color color);
    /// The creative now showing; null shows the background alone (nothing loaded yet).
    void SetCreative(const Creative* creative);
    void SetVisible(bool visible);
    bool IsVisible() const;
    const Creative* creative() const { return creative_; }
    /// The strip in screen pixels (y up).
    engine::Rect StripScreenRect() const;

    void Update() override;

    engine::Ref<engine::RectTransform> strip;
    engine::Ref<engine::RectTransform> box;
    engine::Ref<engine::UIImage> background;
    engine::Ref<engine::UIImage> boxImage;
    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::UIText> title;
    engine::Ref<engine::UIText> tagline;

private:
    void Layout();

    Vellum::Ads::Sdk::BannerPosition position_ = Vellum::Ads::Sdk::BannerPosition::BottomCenter;
    const Creative* creative_ = nullptr;
    std::function<void()> clicked_;
};

}  // namespace platform::ads
