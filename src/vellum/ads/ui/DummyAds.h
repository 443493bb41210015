#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

namespace Vellum::Ads {

/// The full-screen dummy of a real ad in development builds: "Dummy {type} Ad" and a close
/// button that ends the ad through the ad manager, as a player closes a real one. Survives scene
/// loads.
class DummyAds : public engine::Cloneable<DummyAds> {
public:
    enum class AdType : std::int32_t {
        Interstitial = 0,
        Rewarded = 1,
        AppOpen = 2
    };
    static constexpr std::string_view ObjectName = "DummyAds";
    /// Above every game canvas, so nothing of the level can be touched through it.
    static constexpr int SortingOrder = 30000;

    /// The panel the framework draws when the settings give no template: a canvas kept across
    /// scene loads, inactive, with "Background/SafeAreaBounds/Title" and "CloseButton".
    static DummyAds* CreateDefault();

    /// Remembers the type, writes the label and activates the panel.
    void Show(AdType type);
    void Hide();
    /// Hides only while showing `type`.
    void Hide(AdType type);
    /// Ends the shown ad through the ad manager's dummy close operation for its type.
    void OnClickCloseButton();

    bool IsShown() const;
    AdType Type() const { return type; }
    std::string Label() const;
    /// The close button (tests and the auto-player press it as a player would).
    engine::Button* CloseButton() const { return closeButton.get(); }

    engine::Ref<engine::UIText> _label;
    engine::Ref<engine::Button> closeButton;

private:
    AdType type = AdType::Interstitial;
};

/// "Interstitial", "Rewarded", "AppOpen".
std::string ToString(DummyAds::AdType type);

}  // namespace Vellum::Ads
