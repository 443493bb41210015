/*
 * Shows a notice for a set delay before a full-screen ad, then asks the ad manager for that ad.
 * The public calls go straight to the manager when no notice is wanted; otherwise Announce creates
 * a Request, shows the notice and starts the timer that leads to AskForAd. The Request carries the
 * caller's callbacks and lets one outcome through, whether it comes from the ad or from the close
 * button. The field current names the request that owns the notice, so results of an older request
 * cannot hide a newer one.
 */
#include "vellum/ads/ui/PreAdsDialog.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "vellum/ads/ui/PreAdsDialogAnimation.h"
#include "vellum/common/BehaviourExtensions.h"
#include "vellum/ui/LocalizationManager.h"

namespace Vellum::Ads {

namespace {
// The table writes line breaks as "\\n".
std::string NoticeText() {
    std::string text = UI::LocalizationManager::Instance().Get(PreAdsDialog::MessageKey);
    // Each two-character mark shrinks to one newline, and the search resumes just after it: in a
    // text with the mark at index 2, the next search starts at 3.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

template <class F>
void Call(const F& f, auto&&... args) {
    if (f) f(args...);
}
}  // namespace

// The first outcome wins: exchange sets the flag and returns its old value, so a later Succeed or
// Fail returns at once. The callback moves to a local before it runs, so the request no longer
// holds it or what it captured.
void PreAdsDialog::Request::Succeed() {
    if (std::exchange(ended, true)) return;
    onFailure = nullptr;
    Callback done = std::exchange(onSuccess, nullptr);
    Call(done);
}

void PreAdsDialog::Request::Fail(Error error) {
    if (std::exchange(ended, true)) return;
    onSuccess = nullptr;
    FailureCallback done = std::exchange(onFailure, nullptr);
    Call(done, error);
}

void PreAdsDialog::RemapReferences(const engine::CloneMap& map) {
    closeButton = map.Remap(closeButton);
    message = map.Remap(message);
    _animation = map.Remap(_animation);
}

PreAdsDialogAnimation* PreAdsDialog::Animation() {
    // The flag also remembers a failed lookup, so a dialog without the component does not search
    // again; one added after the first call goes unnoticed.
    if (!animationLookedUp) {
        animationLookedUp = true;
        _animation = GetComponent<PreAdsDialogAnimation>();
    }
    return _animation.get();
}

void PreAdsDialog::ShowInterstitial(Callback onSuccess, FailureCallback onFailure, Callback onStart) {
    ShowInterstitialWithKey(AdManager::DefaultInterstitialAdKey, std::move(onSuccess), std::move(onFailure),
                            std::move(onStart));
}

void PreAdsDialog::ShowAppOpenAd(Callback onSuccess, FailureCallback onFailure, Callback onStart) {
    ShowAppOpenAdWithKey(AdManager::DefaultAppOpenAdKey, std::move(onSuccess), std::move(onFailure),
                         std::move(onStart));
}

void PreAdsDialog::ShowInterstitialWithKey(const std::string& key, Callback onSuccess, FailureCallback onFailure,
                                           Callback onStart) {
    AdManager& manager = AdManager::Instance();
    if (delay <= 0.0f) {
        manager.ShowInterstitialWithKey(key, std::move(onSuccess), std::move(onFailure), std::move(onStart));
        return;
    }
    // Checked before the notice goes up, so the player is not told of an ad that cannot be shown.
    // The manager is asked again after the delay, as its answer may have changed by then.
    if (const Error error = manager.EnsureCanShowInterstitial(key); error != Error::None) {
        Call(onFailure, error);
        return;
    }
    Announce(AdType::Interstitial, key, std::move(onSuccess), std::move(onFailure), std::move(onStart));
}

void PreAdsDialog::ShowAppOpenAdWithKey(const std::string& key, Callback onSuccess, FailureCallback onFailure,
                                        Callback onStart) {
    AdManager& manager = AdManager::Instance();
    if (delay <= 0.0f || !manager.ShouldShowPreAdsDialogForAppOpenAds()) {
        manager.ShowAppOpenAdWithKey(key, std::move(onSuccess), std::move(onFailure), std::move(onStart));
        return;
    }
    if (const Error error = manager.EnsureCanShowAppOpenAd(key); error != Error::None) {
        Call(onFailure, error);
        return;
    }
    Announce(AdType::AppOpen, key, std::move(onSuccess), std::move(onFailure), std::move(onStart));
}

void PreAdsDialog::Announce(AdType type, const std::string& key, Callback onSuccess, FailureCallback onFailure,
                            Callback onStart) {
    // One notice at a time: a second caller fails at once, and the running request keeps its
    // callbacks and its timer.
    if (isShown) {
        Call(onFailure, Error::FailedToPlay);
        return;
    }
    adType = type;
    auto request = std::make_shared<Request>();
    request->onSuccess = std::move(onSuccess);
    request->onFailure = std::move(onFailure);
    current = request;
    Show();
    // The caller's start callback runs as the notice appears, not when the ad opens; the ad's own
    // start is handled by StartAd.
    Call(onStart);
    engine::Ref<PreAdsDialog> self = this;
    BehaviourExtensions::DoAfterSecondsRealtime(this, delay, [self, request, type, key] {
        if (self) self->AskForAd(request, type, key);
    });
}

void PreAdsDialog::AskForAd(const std::shared_ptr<Request>& request, AdType type, const std::string& key) {
    engine::Ref<PreAdsDialog> self = this;
    auto started = [self, request] {
        // A start reported after the request has lost the notice is ignored, so it cannot bring up
        // the close button on another request's notice.
        if (self && self->current == request) self->StartAd();
    };
    auto succeeded = [self, request] {
        // The caller hears the result before the notice hides. A new announcement made from inside
        // that callback still finds isShown set and is refused, so the hiding that follows cannot
        // remove a newer notice.
        request->Succeed();
        if (self) self->EndRequest(request);
    };
    // The close button may have ended the request already: then the failure only hides.
    auto failed = [self, request](Error error) {
        request->Fail(error);
        if (self) self->EndRequest(request);
    };
    AdManager& manager = AdManager::Instance();
    if (type == AdType::AppOpen)
        manager.ShowAppOpenAdWithKey(key, succeeded, failed, started);
    else
        manager.ShowInterstitialWithKey(key, succeeded, failed, started);
}

void PreAdsDialog::EndRequest(const std::shared_ptr<Request>& request) {
    if (current != request) return;  // a later request has the notice now
    current.reset();
    HideAll();
}

void PreAdsDialog::OnClickCloseButton() {
    // Cleared before the failure is reported, so the ad's later callbacks no longer match current
    // and leave the dialog alone.
    std::shared_ptr<Request> request = std::exchange(current, nullptr);
    if (request) request->Fail(Error::FailedToPlay);
    HideAll();
}

void PreAdsDialog::Show() {
    if (message) message->SetText(NoticeText());
    // Hidden for each new notice, since an earlier one may have left it visible; StartAd brings it
    // back.
    if (closeButton) closeButton->gameObject()->SetActive(false);
    isShown = true;
    // With an animation component, showing and hiding are left to it; without one, the object
    // itself is switched on and off.
    if (PreAdsDialogAnimation* animation = Animation())
        animation->OnShown(adType, delay);
    else
        gameObject()->SetActive(true);
}

void PreAdsDialog::StartAd() {
    if (PreAdsDialogAnimation* animation = Animation()) animation->OnStarted(adType);
    engine::Ref<engine::Button> button = closeButton;
    // The button's wait counts from the ad's start and scales with the notice's delay: a delay of
    // 2 seconds and a factor of 3 would give 6 seconds.
    BehaviourExtensions::DoAfterSecondsRealtime(this, delay * CloseButtonDelays, [button] {
        if (button) button->gameObject()->SetActive(true);
    });
}

void PreAdsDialog::HideAll() {
    isShown = false;
    if (PreAdsDialogAnimation* animation = Animation())
        animation->OnHidden(adType);
    else
        gameObject()->SetActive(false);
}

}  // namespace Vellum::Ads
