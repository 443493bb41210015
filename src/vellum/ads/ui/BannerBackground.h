#pragma once
#include <string>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/UIImage.h"
#include "vellum/ui/SafeAreaBounds.h"

namespace Vellum::Ads {

/// A coloured backdrop behind the banner: it fills the banner's strip and the screen area outside
/// the safe area next to it, so the level never shows around a banner narrower than the screen.
/// Survives scene loads.
class BannerBackground : public engine::Cloneable<BannerBackground> {
public:
    static constexpr std::string_view ObjectName = "BannerBackground";
    /// Above the game's canvases, under the banner view, the dialogs and the full-screen ads.
    static constexpr int SortingOrder = 20000;

    /// What the backdrop's height depends on.
    struct Facts {
        /// Real ads served through the waterfall mediation.
        bool realWaterfallAds = false;
        engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
        int screenHeightPixels = 0;
        /// Pixels per density-independent pixel.
        float density = 1.0f;
        std::string deviceModel;
        bool portrait = true;
    };

    engine::Ref<UI::SafeAreaBounds> _safeArea;
    engine::Ref<engine::UIImage> _innerCover;
    engine::Ref<engine::UIImage> _outerCover;
    engine::Color color{1, 1, 1, 1};

    /// The framework's backdrop, built in code as a template would hold it: a canvas with
    /// "SafeAreaBounds/InnerCover" and "SafeAreaBounds/OuterCover"; inactive, kept across scene loads.
    static BannerBackground* CreateDefault();

    /// Finds the safe-area bounds and the two covers at their child paths when they are not set.
    void Awake() override;
    /// Activates the backdrop in `tint` (white when fully transparent) and lays it out.
    void Show(engine::Color tint);
    void Hide();
    bool IsShown() const;

    /// The backdrop's height in pixels: 50, 32 or 90 density-independent pixels by platform and
    /// screen height.
    static int CalcBannerHeight(const Facts& facts);
    /// The same for this device and the ad manager's settings.
    static int CalcBannerHeight();
    /// Fits the safe-area bounds, then puts the inner cover along the banner's edge at `height`
    /// pixels and the outer cover outside the safe area beyond it (none for a centred banner).
    void DoLayout(int height);

    /// Lays out again when the screen changed size while shown (a window resized, a phone turned).
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    int laidOutWidth = 0;
    int laidOutHeight = 0;
};

}  // namespace Vellum::Ads
