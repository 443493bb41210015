#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "platform/ads/Creatives.h"

namespace platform::ads {

/// The stand-in network's full-screen creative (interstitial, rewarded video or app-open ad),
/// drawn above every game canvas and kept across scene loads: the poster of one of our fictional
/// apps, a countdown and a close control that is an ordinary engine button. The interstitial's
/// and the app-open ad's close appears when the countdown ends; the rewarded video's is there from
/// the start, and pressing it before the end forfeits the reward.
class FullScreenAdView : public engine::Cloneable<FullScreenAdView> {
public:
    enum class Kind : std::int32_t { Interstitial, Rewarded, AppOpen };
    static constexpr std::string_view ObjectName = "StandInFullScreenAd";
    /// Above the framework's dialogs and the development build's dummy ads panel.
    static constexpr int SortingOrder = 30100;

    /// How one view is made.
    struct Def {
        Kind kind = Kind::Interstitial;
        const Creative* creative = nullptr;  ///< required
        std::string networkName;
        /// Seconds of the countdown: until the close appears, or (rewarded) until the reward is earned.
        double countdown = 5;
        /// Seconds of real time now; none: the engine's real-time clock (the one the network ticks on).
        std::function<double()> now;
        /// The close control was pressed; `earned` when the countdown had ended.
        std::function<void(bool earned)> closed;
        /// The call to action was pressed.
        std::function<void()> clicked;
    };

    /// A new view, shown at once; it destroys itself when closed.
    static FullScreenAdView* Show(Def def);

    void Start() override;
    void Update() override;
    /// Taken away without a press (its scene object destroyed): the ad ends as if closed now, so
    /// the service never waits for a close that cannot come.
    void OnDestroy() override;
    /// What a press of the close control does (the button calls it): ends the ad once.
    void Close();
    void Click();

    Kind kind() const { return def.kind; }
    /// Whole seconds left on the countdown, 0 once it has ended.
    int SecondsLeft() const;
    bool CountdownEnded() const { return SecondsLeft() == 0; }
    /// Whether pressing close now loses nothing: the close control shows and, for a rewarded
    /// video, the reward has been earned (what the auto-player waits for).
    bool ReadyToClose() const;
    /// The close control (tests and the auto-player press it as a player would).
    engine::Button* CloseButton() const { return closeButton.get(); }
    engine::Button* ActionButton() const { return actionButton.get(); }
    std::string CountdownText() const { return countdownText ? countdownText->text() : ""; }

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::UIText> countdownText;
    engine::Ref<engine::UIImage> countdownRing;
    engine::Ref<engine::GameObject> countdownBadge;
    engine::Ref<engine::UIText> rewardNote;

private:
    double Now() const;
    double Elapsed() const;
    void Refresh();

    Def def;
    double shownAt = 0;
    bool ended = false;
    bool coveringApp = false;  // reported to the application status as the game gone to the background
};

}  // namespace platform::ads
