#pragma once
#include <functional>

/// The calls a level makes on its way out into advertising and the palette offer: what the ad
/// manager and the skin selector answer, reachable as one replaceable set so a test can script
/// an interstitial that may show, a rewarded video that pays out or an offer that waits.
struct LevelExits {
    /// An interstitial may be shown now (AdManager.EnsureCanShowInterstitial() is None).
    std::function<bool()> canShowInterstitial;
    /// Shows an interstitial; `onClosed` runs once it closed or failed to show.
    std::function<void(std::function<void()> onClosed)> showInterstitial;
    /// Shows a rewarded video; exactly one of `onPaid` and `onNotPaid` runs.
    std::function<void(std::function<void()> onPaid, std::function<void()> onNotPaid)> showRewardedVideo;
    /// Offers a palette unlock (GameSkinSelector.ShowUnlockSkinDialog); `onFinish` runs when it closes.
    std::function<void(std::function<void()> onFinish)> showUnlockSkinDialog;

    /// The set that asks the ad manager and the skin selector.
    static LevelExits Shipped();
};
