#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/values/AdTypes.h"

namespace Vellum::Ads {

class PreAdsDialogAnimation;

/// The short notice before an interstitial or an app-open ad: it counts `delay` seconds of real
/// time, then asks the ad manager for the ad and stays up behind it until the ad ends. Each request
/// reports one outcome; a close button appears when the ad is slow to come, so the player is never
/// stuck behind it. Survives scene loads.
class PreAdsDialog : public engine::Cloneable<PreAdsDialog> {
public:
    using Callback = AdManager::Callback;
    using FailureCallback = AdManager::FailureCallback;
    using Error = AdManager::Error;
    static constexpr std::string_view ObjectName = "PreAdsDialog";
    /// Above the game and the framework's dialogs' dim, under the ad views and the dummy panel.
    static constexpr int SortingOrder = 29000;
    /// The close button shows this many delays after the ad was asked for.
    static constexpr float CloseButtonDelays = 1.5f;
    /// The notice's text in the framework's table.
    static constexpr const char* MessageKey = "vellum.ads.preads.desc";

    /// Seconds of real time between the notice and the ad request (the template's value).
    float delay = 1.0f;
    engine::Ref<engine::Button> closeButton;
    /// The notice's text, written in the framework's language each time it shows (optional).
    engine::Ref<engine::UIText> message;
    /// The type being announced.
    AdType adType = AdType::Interstitial;

    /// The framework's own dialog, built in code as a template would hold it: a card with the
    /// icon, the notice text, the gauge and a close button; inactive, kept across scene loads.
    static PreAdsDialog* CreateDefault();

    float Delay() const { return delay; }
    bool IsShown() const { return isShown; }

    void ShowInterstitial(Callback onSuccess, FailureCallback onFailure, Callback onStart = {});
    void ShowAppOpenAd(Callback onSuccess, FailureCallback onFailure, Callback onStart = {});
    /// Checks at once (an error goes to onFailure), shows the notice and calls onStart, and after
    /// `delay` asks the ad manager; a request while the notice is up fails with FailedToPlay.
    void ShowInterstitialWithKey(const std::string& key, Callback onSuccess, FailureCallback onFailure,
                                 Callback onStart = {});
    /// As for the interstitial, and straight to the ad manager when its adapter does not ask for
    /// the notice before app-open ads.
    void ShowAppOpenAdWithKey(const std::string& key, Callback onSuccess, FailureCallback onFailure,
                              Callback onStart = {});
    /// The player gave up waiting: the request fails with FailedToPlay now, and what the ad does
    /// later reaches no one.
    void OnClickCloseButton();

    /// Puts the notice up (the close button hidden).
    virtual void Show();
    /// The ad is on its way: the close button comes after CloseButtonDelays x delay.
    virtual void StartAd();
    virtual void HideAll();

    /// The animation on this object, looked up on first use; null without one.
    PreAdsDialogAnimation* Animation();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // One announced request: it reports once, whichever of the ad, its failure or the close
    // button comes first.
    struct Request {
        Callback onSuccess;
        FailureCallback onFailure;
        bool ended = false;
        void Succeed();
        void Fail(Error error);
    };

    void Announce(AdType type, const std::string& key, Callback onSuccess, FailureCallback onFailure,
                  Callback onStart);
    void AskForAd(const std::shared_ptr<Request>& request, AdType type, const std::string& key);
    /// Hides the notice when `request` is still the one it shows.
    void EndRequest(const std::shared_ptr<Request>& request);

    bool isShown = false;
    engine::Ref<PreAdsDialogAnimation> _animation;
    bool animationLookedUp = false;
    std::shared_ptr<Request> current;  // the request the notice shows; its failure is the pending one
};

}  // namespace Vellum::Ads
