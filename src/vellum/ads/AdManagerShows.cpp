// The show side of the ad manager: the checks every request passes, the four show flows, and
// what happens when the adapter reports a load, show, click, close, failure or payment. Handlers
// that change state, call back or report hand their work to the main thread: the adapter may
// call from any thread.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/ui/BannerBackground.h"
#include "vellum/ads/ui/PreAdsDialog.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/BehaviourExtensions.h"
#include "vellum/user/UserDataManager.h"

namespace Vellum::Ads {

namespace {
using Keys = Analytics::DefaultEventKeys;
// The function may share its name with the namespace because a name before :: is looked up only
// among namespaces, types and templates.
Analytics::AnalyticsManager& Analytics() { return Analytics::AnalyticsManager::Instance(); }

// Lets the flows below accept empty callbacks: calling an empty std::function would throw
// std::bad_function_call.
template <class F>
void Call(const F& f, auto&&... args) {
    if (f) f(args...);
}
}  // namespace

// Needs adMediation to be set, since it is dereferenced at once. The listeners hold only a weak
// pointer to self, so they neither keep the manager alive nor touch it once it is gone.
void AdManager::ConnectHandlers() {
    AdMediation& a = *adMediation;
    std::weak_ptr<AdManager*> alive = self;
    // Each listener reaches the manager only while it lives.
    auto on = [alive](auto handler) {
        // Takes a pointer to a member function and returns a listener that fits whatever arguments
        // the event passes, so one helper serves events of different signatures.
        return [alive, handler](auto&&... args) {
            if (auto manager = alive.lock()) ((**manager).*handler)(args...);
        };
    };
    // For reports that only need a trace in the log: they change no request and call nobody back.
    auto log = [alive](std::string name) {
        return [alive, name](const std::string& unit) {
            if (auto manager = alive.lock()) (*manager)->DebugLog(name + ": " + unit);
        };
    };
    a.OnInitedSdk.Add(on(&AdManager::OnSdkInited));
    a.OnBannerLoaded.Add(on(&AdManager::HandleBannerLoaded));
    a.OnBannerClicked.Add(on(&AdManager::HandleBannerClicked));
    a.OnBannerFailed.Add(on(&AdManager::HandleBannerFailed));
    // The revenue events carry no ad type of their own, so each listener adds the type of its
    // channel before they all meet in HandleRevenue.
    a.OnBannerRevenuePaid.Add(
        [h = on(&AdManager::HandleRevenue)](const std::string& u, const AdRevenue& r) { h(AdType::Banner, u, r); });
    a.OnBannerExpanded.Add([alive](const std::string&) {
        if (auto manager = alive.lock()) (*manager)->OnBannerExpanded.Invoke();
    });
    a.OnBannerCollapsed.Add([alive](const std::string&) {
        if (auto manager = alive.lock()) (*manager)->OnBannerCollapsed.Invoke();
    });
    a.OnInterstitialLoaded.Add(log("OnInterstitialLoaded"));
    a.OnInterstitialShown.Add(log("OnInterstitialShown"));
    a.OnInterstitialClicked.Add(on(&AdManager::HandleInterstitialClicked));
    a.OnInterstitialHidden.Add(on(&AdManager::HandleInterstitialHidden));
    a.OnInterstitialRevenuePaid.Add([h = on(&AdManager::HandleRevenue)](const std::string& u, const AdRevenue& r) {
        h(AdType::Interstitial, u, r);
    });
    a.OnInterstitialFalied.Add(on(&AdManager::HandleInterstitialFailed));
    a.OnInterstitialFailedToPlay.Add(on(&AdManager::HandleInterstitialFailedToPlay));
    a.OnRewardedAdLoaded.Add(log("OnRewardedAdLoaded"));
    a.OnRewardedAdShown.Add(on(&AdManager::HandleRewardedShown));
    a.OnRewardedAdClicked.Add(on(&AdManager::HandleRewardedClicked));
    a.OnRewardedAdHidden.Add(on(&AdManager::HandleRewardedHidden));
    a.OnRewardedAdReceivedReward.Add(on(&AdManager::HandleRewardReceived));
    a.OnRewardedAdRevenuePaid.Add([h = on(&AdManager::HandleRevenue)](const std::string& u, const AdRevenue& r) {
        h(AdType::Rewarded, u, r);
    });
    a.OnRewardedAdFailed.Add(on(&AdManager::HandleRewardedFailed));
    a.OnRewardedAdFailedToPlay.Add(on(&AdManager::HandleRewardedFailedToPlay));
    a.OnAppOpenAdLoaded.Add(log("OnAppOpenAdLoaded"));
    a.OnAppOpenAdShown.Add(log("OnAppOpenAdShown"));
    a.OnAppOpenAdClicked.Add(log("OnAppOpenAdClicked"));
    a.OnAppOpenAdHidden.Add(on(&AdManager::HandleAppOpenHidden));
    a.OnAppOpenAdRevenuePaid.Add(
        [h = on(&AdManager::HandleRevenue)](const std::string& u, const AdRevenue& r) { h(AdType::AppOpen, u, r); });
    a.OnAppOpenAdFailed.Add(on(&AdManager::HandleAppOpenFailed));
    a.OnAppOpenAdFailedToPlay.Add(on(&AdManager::HandleAppOpenFailedToPlay));
}

// --- B5: the checks -------------------------------------------------------------------------

AdManager::Error AdManager::LoadedOrNot(bool loaded) const {
    // Being offline matters only when no ad is loaded; a loaded ad passes without a connection.
    if (loaded) return Error::None;
    return ApplicationStatusDetector::HasNetworkConnection() ? Error::NotLoadedYet : Error::NotInternetReachable;
}

// Returns the first reason that applies, so the order of the tests decides which error the caller
// sees. For example, with consent and ad units both missing, an interstitial gives
// NotDecidedConsent but a rewarded video gives NotInitedYet. It changes nothing and can be asked
// at any time.
AdManager::Error AdManager::Check(AdType type, const std::string& key) const {
    switch (type) {
        case AdType::Banner:
            if (!isAvailable || !usesBanner) return Error::NotAvailable;
            if (!HasConsent()) return Error::NotDecidedConsent;
            if (!initedAdUnits) return Error::NotInitedYet;
            // A banner is not asked whether it is loaded, because ShowBannerWithKey queues the
            // load itself after this check.
            if (!ShouldShowAd(key)) return Error::SkippedByConditionToShow;
            return Error::None;
        case AdType::Interstitial:
            if (!isAvailable || !usesInterstitial) return Error::NotAvailable;
            if (!HasConsent()) return Error::NotDecidedConsent;
            if (!initedAdUnits) return Error::NotInitedYet;
            if (!ShouldShowAd(key)) return Error::SkippedByConditionToShow;
            // A missing adapter counts as not loaded. For the three full-screen types None
            // therefore also means adMediation exists, and their show methods rely on that when
            // they dereference it.
            return LoadedOrNot(adMediation && adMediation->IsInterstitialLoaded());
        case AdType::Rewarded:
            // Rewarded asks for the ad units before consent, unlike the others.
            if (!isAvailable || !usesRewardBasedVideo) return Error::NotAvailable;
            if (!initedAdUnits) return Error::NotInitedYet;
            if (!HasConsent()) return Error::NotDecidedConsent;
            if (!ShouldShowAd(key)) return Error::SkippedByConditionToShow;
            return LoadedOrNot(adMediation && adMediation->IsRewardedAdLoaded());
        case AdType::AppOpen:
            if (!isAvailable || !usesAppOpenAds) return Error::NotAvailable;
            if (!HasConsent()) return Error::NotDecidedConsent;
            if (!initedAdUnits) return Error::NotInitedYet;
            // The showsAppOpenAds switch is reported as a skip, not as NotAvailable, since it can
            // be turned back on through SetShowsAppOpenAds.
            if (!showsAppOpenAds || !ShouldShowAd(key)) return Error::SkippedByConditionToShow;
            return LoadedOrNot(adMediation && adMediation->IsAppOpenAdLoaded());
    }
    // Reached only by a type value that none of the cases above handles.
    return Error::NotAvailable;
}

// --- B6: interstitial -----------------------------------------------------------------------

AdManager::Error AdManager::EnsureCanShowInterstitial(const std::string& key) const {
    return Check(AdType::Interstitial, key);
}

bool AdManager::IsInterstitialLoaded() const { return adMediation && adMediation->IsInterstitialLoaded(); }

void AdManager::ShowInterstitial(Callback onSuccess, FailureCallback onFailure, Callback onStart) {
    ShowInterstitialWithKey(DefaultInterstitialAdKey, std::move(onSuccess), std::move(onFailure), std::move(onStart));
}

// A refused request gets its onFailure at once and leaves a pending one untouched. An accepted one
// is kept in interstitial until HandleInterstitialHidden or HandleInterstitialFailedToPlay ends
// it, or until the next accepted request replaces it.
void AdManager::ShowInterstitialWithKey(const std::string& key, Callback onSuccess, FailureCallback onFailure,
                                        Callback onStart) {
    const Error error = Check(AdType::Interstitial, key);
    if (error != Error::None) {
        Call(onFailure, error);
        // Only NotLoadedYet is sent to analytics; a refusal for consent, set-up, a skip or no
        // network goes to the caller alone.
        if (error == Error::NotLoadedYet) Analytics().SendEvent(Keys::NotLoadedInterstitialAdKey(), key);
        return;
    }
    // A request still pending (its ad never closed) ends now, so it too gets its one callback.
    if (FailureCallback previous = std::exchange(interstitial.onFailure, nullptr)) previous(Error::FailedToPlay);
    // Stored before onStart and before the adapter is called, so a close or failure reported very
    // early still finds the callbacks.
    interstitial = {key, std::move(onSuccess), std::move(onFailure)};
    Call(onStart);
    // Makes the next OnResume pass without an app-open ad, so a return from this ad does not lead
    // straight into another one. OnResume clears the flag again.
    skipsAppOpenAdsOnce = true;
    adMediation->ShowInterstitial();
    DebugLog("EventShowInterstitial: " + key);
    Analytics().SendEvent(Keys::StartInterstitialAdKey(), key);
    // MinValue means no interstitial has closed yet, so the first show has no interval to report.
    // If the last one closed at 12:00:00 and this one starts at 12:01:30, the event carries 90.
    if (datetimeOnLastInterstitial != DateTime::MinValue()) {
        const double seconds = (DateTime::Now() - datetimeOnLastInterstitial).TotalSeconds();
        DebugLog("Interstitial interval end-start: " + std::to_string(seconds));
        Analytics().SendEvent(Keys::IntervalFromLastInterstitialKey(), seconds);
    }
}

// Acts only while dummy ads are in use and does nothing otherwise. Clearing the flag lets the next
// return to the app show an app-open ad again.
void AdManager::HideInterstitial() {
    if (!ShouldUseDummyInterstitialAds() || !adMediation) return;
    adMediation->HideInterstitial(0.0f);
    skipsAppOpenAdsOnce = false;
}

void AdManager::HandleInterstitialClicked(const std::string& unit) {
    DebugLog("OnInterstitialClicked: " + unit);
    OnMain([](AdManager& m) {
        // Several clicks on one ad send a single event; HandleInterstitialHidden lowers the flag
        // for the next ad.
        if (m.isInterstitialClicked) return;
        m.isInterstitialClicked = true;
        Analytics().SendEvent(Keys::ClickInterstitialAdKey(), m.interstitial.key);
    });
}

// Ends the pending request with success. The interval from the previous close is measured first,
// because the stored time is then overwritten with this close.
void AdManager::HandleInterstitialHidden(const std::string& unit) {
    DebugLog("OnInterstitialHidden: " + unit);
    OnMain([](AdManager& m) {
        if (m.datetimeOnLastInterstitial != DateTime::MinValue()) {
            const double seconds = (DateTime::Now() - m.datetimeOnLastInterstitial).TotalSeconds();
            m.DebugLog("Interstitial interval end-end: " + std::to_string(seconds));
            Analytics().SendEvent(Keys::IntervalBetweenEndOfInterstitialKey(), seconds);
        }
        m.datetimeOnLastInterstitial = DateTime::Now();
        m.totalGamesOnLastInterstitial = User::UserDataManager::Instance().GetTotalGames();
        Analytics().SendEvent(Keys::EndInterstitialAdKey(), m.interstitial.key);
        // Both callbacks leave the request before onSuccess runs. If it starts another
        // interstitial, that show must not take this finished request for a pending one and fail
        // it, and its own new callbacks must not be wiped afterwards.
        Callback onSuccess = std::exchange(m.interstitial.onSuccess, nullptr);
        m.interstitial.onFailure = nullptr;
        m.isInterstitialClicked = false;
        // The reload is scheduled before the caller's code runs, so it does not depend on what
        // onSuccess does.
        m.QueueLoadAfter(AdType::Interstitial, m.intervalToRerequest);
        Call(onSuccess);
    });
}

// A load failure calls nobody back: an interstitial request is accepted only once an ad is loaded,
// so no caller is waiting on this load. It only reports and retries after the interval for failed
// loads.
void AdManager::HandleInterstitialFailed(const std::string& unit, const std::string& error) {
    DebugLog("OnInterstitialFailed: " + unit + " error: " + error);
    OnMain([error](AdManager& m) {
        Analytics().SendEvent(Keys::FailToLoadInterstitialAdKey(), error);
        m.QueueLoadAfter(AdType::Interstitial, m.intervalToRerequestForFailed);
    });
}

// Ends the request with FailedToPlay. The time of the last interstitial stays as it was, so an ad
// that did not play does not count as a close in the intervals.
void AdManager::HandleInterstitialFailedToPlay(const std::string& unit, const std::string& error) {
    DebugLog("OnInterstitialFailedToPlay: " + unit + " error: " + error);
    OnMain([error](AdManager& m) {
        Analytics().SendEvent(Keys::FailToPlayInterstitialAdKey(), error);
        FailureCallback onFailure = std::exchange(m.interstitial.onFailure, nullptr);
        m.interstitial.onSuccess = nullptr;
        // The wait is intervalToRerequest, the same as after a normal close; the other interval is
        // kept for loads that failed.
        m.QueueLoadAfter(AdType::Interstitial, m.intervalToRerequest);
        Call(onFailure, Error::FailedToPlay);
    });
}

// --- B7: rewarded video ---------------------------------------------------------------------

bool AdManager::IsRewardBasedVideoLoaded() const { return adMediation && adMediation->IsRewardedAdLoaded(); }

void AdManager::ShowRewardBasedVideo(RewardCallback onSuccess, FailureCallback onFailure, Callback onStart) {
    ShowRewardBasedVideoWithKey(DefaultRewardBasedVideoAdKey, std::move(onSuccess), std::move(onFailure),
                                std::move(onStart));
}

// The outcome comes in two steps: the adapter reports a reward and a close separately, and
// HandleRewardedHidden brings them together. Only a close with a reward calls onSuccess; a close
// without one gives SkippedByUser.
void AdManager::ShowRewardBasedVideoWithKey(const std::string& key, RewardCallback onSuccess,
                                            FailureCallback onFailure, Callback onStart) {
    const Error error = Check(AdType::Rewarded, key);
    if (error != Error::None) {
        if (!onFailure) return;
        if (error == Error::NotLoadedYet) Analytics().SendEvent(Keys::NotLoadedRewardAdKey(), key);
        onFailure(error);
        return;
    }
    // This concerns only a video that has not closed. One that closed and still waits for its
    // reward has already moved its callbacks into settling and is not failed here.
    if (FailureCallback previous = std::exchange(rewarded.onFailure, nullptr)) previous(Error::FailedToPlay);
    rewarded = {key, std::move(onSuccess), std::move(onFailure)};
    {
        // The lock is needed because HandleRewardReceived writes reward on whatever thread the
        // adapter uses. Emptying it keeps an earlier video's leftover from paying for this one.
        std::lock_guard lock(rewardMutex);
        reward.reset();
    }
    Call(onStart);
    skipsAppOpenAdsOnce = true;
    adMediation->ShowRewardedAd();
}

// Closes a dummy video as a watched one, by handing the adapter a reward of 1 to grant.
void AdManager::HideRewardBasedVideo() {
    if (!ShouldUseDummyInterstitialAds() || !adMediation) return;
    adMediation->HideRewardedAd(AdReward("Dummy", 1));
    skipsAppOpenAdsOnce = false;
}

// The reward fields change right here on the adapter's thread, not in the main-thread task, so
// they are already reset when a reward report follows. Zeroing awaitingLateReward does not end the
// earlier request: its timer still settles it, and a late reward that had already arrived still
// counts.
void AdManager::HandleRewardedShown(const std::string& unit) {
    DebugLog("OnRewardedAdShown: " + unit);
    {
        // A reward is granted only for a video on screen, so from now on one is this video's: a
        // reward still held (the last video's, later than its grace) is dropped, and a closed
        // video still waiting for its late reward gets none now.
        std::lock_guard lock(rewardMutex);
        reward.reset();
        awaitingLateReward = 0;
    }
    // Analytics belongs to the main thread; the event leaves at once when the report comes there.
    OnMain([](AdManager& m) { Analytics().SendEvent(Keys::StartRewardAdKey(), m.rewarded.key); }, true);
}

// Sorts the reward by whether a closed video is waiting. If awaitingLateReward is 3, the reward
// goes to lateReward and settles request 3; if it is 0, the reward is held until
// HandleRewardedHidden collects it.
void AdManager::HandleRewardReceived(const std::string& unit, const AdReward& granted) {
    char amount[32];
    // The %g format prints a whole amount as 1, where std::to_string would give 1.000000.
    std::snprintf(amount, sizeof amount, "%g", static_cast<double>(granted.Amount));
    DebugLog("OnRewardedAdReceivedReward: " + unit + " label:" + granted.Label + " amount:" + amount);
    std::uint64_t late = 0;
    {
        // The waiting id is copied out so the hand-over can start after the lock is released. On
        // the main thread that task may run at once, and SettleLateReward takes this same mutex.
        std::lock_guard lock(rewardMutex);
        if (awaitingLateReward != 0) {
            late = awaitingLateReward;
            lateReward = granted;
        } else {
            reward = granted;
        }
    }
    // The closed video waiting for this pays now, not when its grace ends.
    if (late != 0) OnMain([late](AdManager& m) { m.SettleLateReward(late); }, true);
}

void AdManager::HandleRewardedClicked(const std::string& unit) {
    DebugLog("OnRewardedAdClicked: " + unit);
    OnMain([](AdManager& m) {
        // One click event per video; the flag is lowered when the video closes.
        if (m.isRewardBasedVideoClicked) return;
        m.isRewardBasedVideoClicked = true;
        Analytics().SendEvent(Keys::ClickRewardAdKey(), m.rewarded.key);
    });
}

// Decides how a closed video ends. With a reward already held it settles at once; without one it
// becomes the settling request and waits for the reward or the timer, whichever comes first.
void AdManager::HandleRewardedHidden(const std::string& unit) {
    DebugLog("OnRewardedAdHidden: " + unit);
    OnMain([](AdManager& m) {
        // An earlier close still waiting ends first: a reward from now on is this video's.
        if (m.settling) m.SettleLateReward(m.settling->id);
        // Moving the callbacks into a request of their own frees rewarded, so a new video can be
        // shown while this one still waits for its reward.
        PendingReward request{m.rewarded.key, std::exchange(m.rewarded.onSuccess, nullptr),
                              std::exchange(m.rewarded.onFailure, nullptr)};
        m.isRewardBasedVideoClicked = false;
        m.QueueLoadAfter(AdType::Rewarded, m.intervalToRerequest);
        ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance();
        std::optional<AdReward> granted;
        std::uint64_t id = 0;
        {
            // Taken and, when none came, waited for under one lock, so a reward arriving in
            // between is not lost.
            std::lock_guard lock(m.rewardMutex);
            // Reading through exchange also empties the slot, so one reward cannot pay for two
            // videos.
            granted = std::exchange(m.reward, std::nullopt);
            if (!granted && detector) {
                // Each wait gets a new number, and 0 stands for no wait. If the last was 4, this
                // close waits as 5 and a timer left over from 4 no longer matches anything.
                id = ++m.lastSettlingId;
                m.awaitingLateReward = id;
                m.lateReward.reset();
            }
        }
        // The service may report the reward just after the close; without the detector's timer
        // there is no waiting, and the close settles at once.
        if (id == 0) {
            m.SettleRewarded(std::move(request), granted);
            return;
        }
        // A reward reported from another thread since the lock was released cannot settle too
        // early: its hand-over needs the main thread, which is busy here until settling is filled.
        m.settling = SettlingReward{id, std::move(request)};
        std::weak_ptr<AdManager*> alive = m.self;
        // The timer is the fallback for a reward that does not come. If the reward arrived first,
        // the request is gone and this call finds nothing to do.
        BehaviourExtensions::DoAfterSecondsRealtime(detector, LateRewardGraceSeconds, [alive, id] {
            if (auto manager = alive.lock()) (*manager)->SettleLateReward(id);
        });
    });
}

// Called from the reward's hand-over, from the timer and from the next close, in whichever order
// they happen. The first call with the matching id settles the request and later ones return here,
// so the caller is answered once.
void AdManager::SettleLateReward(std::uint64_t id) {
    if (!settling || settling->id != id) return;
    std::optional<AdReward> granted;
    {
        // A reward that came in time counts even when its hand-over has not run yet.
        std::lock_guard lock(rewardMutex);
        granted = std::exchange(lateReward, std::nullopt);
        // Cleared only while it still names this request, because HandleRewardedShown may have set
        // it to 0 already.
        if (awaitingLateReward == id) awaitingLateReward = 0;
    }
    // The request is taken out and settling emptied before the callbacks run, so caller code that
    // comes back into the manager does not meet a half-finished wait.
    PendingReward request = std::move(settling->request);
    settling.reset();
    SettleRewarded(std::move(request), granted);
}

// The single place where a closed video's caller is answered, with or without a wait. The end
// event carries watchedAll, so both outcomes are reported under one key.
void AdManager::SettleRewarded(PendingReward request, const std::optional<AdReward>& granted) {
    const bool watchedAll = granted.has_value();
    // The time is kept only when there was a callback to receive the reward.
    if (watchedAll && request.onSuccess) datetimeOnLastRewardSuccess = DateTime::Now();
    Analytics().SendEvent(Keys::EndRewardAdKey(), request.key, watchedAll);
    if (watchedAll) Call(request.onSuccess, *granted);
    else Call(request.onFailure, Error::SkippedByUser);
}

// As with interstitials, no show request depends on this load, so it only reports and tries again
// later.
void AdManager::HandleRewardedFailed(const std::string& unit, const std::string& error) {
    DebugLog("OnRewardedAdFailed: " + unit + " error: " + error);
    OnMain([error](AdManager& m) {
        Analytics().SendEvent(Keys::FailToLoadRewardAdKey(), error);
        m.QueueLoadAfter(AdType::Rewarded, m.intervalToRerequestForFailed);
    });
}

// A video that did not play skips the wait for a late reward: its request ends now with
// FailedToPlay and its onSuccess is dropped.
void AdManager::HandleRewardedFailedToPlay(const std::string& unit, const std::string& error) {
    DebugLog("OnRewardedAdFailedToPlay: " + unit + " error: " + error);
    OnMain([error](AdManager& m) {
        Analytics().SendEvent(Keys::FailToPlayRewardAdKey(), error);
        FailureCallback onFailure = std::exchange(m.rewarded.onFailure, nullptr);
        m.rewarded.onSuccess = nullptr;
        m.QueueLoadAfter(AdType::Rewarded, m.intervalToRerequest);
        Call(onFailure, Error::FailedToPlay);
    });
}

// --- B8: banner -----------------------------------------------------------------------------

void AdManager::ShowBanner(Callback onSuccess, FailureCallback onFailure) {
    ShowBannerWithKey(DefaultBannerAdKey, bannerPosition, std::move(onSuccess), std::move(onFailure));
}

// Accepting a banner only stores the request and queues a load; nothing appears yet.
// HandleBannerLoaded shows it and calls onSuccess, and HandleBannerFailed calls onFailure.
void AdManager::ShowBannerWithKey(const std::string& key, AdPosition position, Callback onSuccess,
                                  FailureCallback onFailure) {
    const Error error = Check(AdType::Banner, key);
    if (error != Error::None) {
        Call(onFailure, error);
        return;
    }
    std::weak_ptr<AdManager*> alive = self;
    // The backdrop is tied to onSuccess so that it appears with a loaded banner and not while the
    // load is still queued. The adapter and its background setting are looked up when this runs,
    // since they may differ from those at the time of the request.
    auto withBackdrop = [alive, onSuccess = std::move(onSuccess)] {
        if (auto manager = alive.lock()) {
            AdManager& m = **manager;
            if (m.adMediation && m.adMediation->ShouldShowVellumCommonBannerBackground)
                if (BannerBackground* backdrop = m.GetBannerBackground()) backdrop->Show(m.bannerBackgroundColor);
        }
        Call(onSuccess);
    };
    banner = {key, std::move(withBackdrop), std::move(onFailure)};
    // Set before the load is queued because the queued load reads bannerPosition when its turn
    // comes, not now.
    bannerPosition = position;
    // Keeps failed loads retrying until HideBanner or DestroyBanner takes the wish back.
    bannerWanted = true;
    QueueLoad(AdType::Banner);
}

// The wish is dropped even without an adapter. The backdrop is reached through the member, not
// through GetBannerBackground, so hiding does not create one just to hide it.
void AdManager::HideBanner() {
    bannerWanted = false;
    if (!adMediation) return;
    if (adMediation->ShouldShowVellumCommonBannerBackground && bannerBackground) bannerBackground->Hide();
    adMediation->HideBanner();
}

// Goes further than HideBanner: the backdrop's game object is destroyed and the pointer emptied,
// so the next banner that needs a backdrop has a new one built.
void AdManager::DestroyBanner() {
    bannerWanted = false;
    if (!adMediation) return;
    if (adMediation->ShouldShowVellumCommonBannerBackground && bannerBackground) {
        engine::Destroy(bannerBackground->gameObject());
        bannerBackground.reset();
    }
    adMediation->DestroyBanner();
}

bool AdManager::IsBannerShown() const { return adMediation && adMediation->IsBannerShown(); }

// Shows the banner before calling onSuccess, which also brings up the backdrop. The callbacks are
// emptied on the first load, so a later load report shows the banner again without calling the
// caller twice.
void AdManager::HandleBannerLoaded(const std::string& unit) {
    DebugLog("OnBannerLoaded: " + unit);
    OnMain([](AdManager& m) {
        if (m.adMediation) m.adMediation->ShowBanner();
        Analytics().SendEvent(Keys::ShowBannerKey(), m.banner.key);
        Callback onSuccess = std::exchange(m.banner.onSuccess, nullptr);
        m.banner.onFailure = nullptr;
        Call(onSuccess);
    });
}

// The caller hears of the first failure only. While bannerWanted holds, loading goes on in the
// background after each failure.
void AdManager::HandleBannerFailed(const std::string& unit, const std::string& error) {
    DebugLog("OnBannerFailed: " + unit + " error: " + error);
    OnMain([](AdManager& m) {
        FailureCallback onFailure = std::exchange(m.banner.onFailure, nullptr);
        m.banner.onSuccess = nullptr;
        if (m.bannerWanted) m.QueueLoadAfter(AdType::Banner, m.intervalToRerequestForFailed);
        Call(onFailure, Error::FailedToLoad);
    });
}

void AdManager::HandleBannerClicked(const std::string& unit) {
    DebugLog("OnBannerClicked: " + unit);
    // There is no once-only flag as for interstitial and rewarded clicks: each click the adapter
    // reports sends an event.
    OnMain([](AdManager& m) { Analytics().SendEvent(Keys::ClickBannerKey(), m.banner.key); });
}

// --- B9: app-open ---------------------------------------------------------------------------

bool AdManager::IsAppOpenAdLoaded() const { return adMediation && adMediation->IsAppOpenAdLoaded(); }

AdManager::Error AdManager::EnsureCanShowAppOpenAd(const std::string& key) const { return Check(AdType::AppOpen, key); }

// Only a change from off to on queues a load, so setting true twice asks for one ad. The
// comparison has to come before the new value is stored.
void AdManager::SetShowsAppOpenAds(bool value) {
    if (value != showsAppOpenAds && value && usesAppOpenAds) QueueLoad(AdType::AppOpen);
    showsAppOpenAds = value;
}

void AdManager::SetAppOpenAdsStyle(AdMediation::AppOpenAdsType style) {
    // Remote values may arrive before any adapter exists; ChooseAdapter hands the kept style on.
    appOpenAdsStyle = style;
    if (adMediation) adMediation->AppOpenAdsStyle = style;
}

void AdManager::ShowAppOpenAd(Callback onSuccess, FailureCallback onFailure, Callback onStart) {
    ShowAppOpenAdWithKey(DefaultAppOpenAdKey, std::move(onSuccess), std::move(onFailure), std::move(onStart));
}

// Works like the interstitial flow, except that the callbacks are wrapped so that the end of the
// ad itself, by close or failure, clears skipsAppOpenAdsOnce.
void AdManager::ShowAppOpenAdWithKey(const std::string& key, Callback onSuccess, FailureCallback onFailure,
                                     Callback onStart) {
    const Error error = Check(AdType::AppOpen, key);
    if (error != Error::None) {
        Call(onFailure, error);
        return;
    }
    // Runs before the flag is raised below, because this older callback is wrapped too and clears
    // the flag.
    if (FailureCallback previous = std::exchange(appOpen.onFailure, nullptr)) previous(Error::FailedToPlay);
    Call(onStart);
    std::weak_ptr<AdManager*> alive = self;
    auto clearSkip = [alive] {
        if (auto manager = alive.lock()) (*manager)->skipsAppOpenAdsOnce = false;
    };
    appOpen.key = key;
    appOpen.onSuccess = [clearSkip, onSuccess = std::move(onSuccess)] {
        clearSkip();
        Call(onSuccess);
    };
    appOpen.onFailure = [clearSkip, onFailure = std::move(onFailure)](Error e) {
        clearSkip();
        Call(onFailure, e);
    };
    skipsAppOpenAdsOnce = true;
    adMediation->ShowAppOpenAd();
}

// Wraps the callbacks so the manager's own events go out just before the caller's. A request
// refused by the checks raises OnAppOpenEnded without OnAppOpenStarted, so listeners must cope
// with an end that had no start.
void AdManager::ShowAppOpenAdWithDialog(const std::string& key, Callback onSuccess, FailureCallback onFailure,
                                        Callback onStart) {
    std::weak_ptr<AdManager*> alive = self;
    // Takes the event as a pointer to a member and applies it only after the manager is known to
    // be alive.
    auto raise = [alive](Event<> AdManager::*event) {
        if (auto manager = alive.lock()) ((**manager).*event).Invoke();
    };
    Callback ended = [raise, onSuccess = std::move(onSuccess)] {
        raise(&AdManager::OnAppOpenEnded);
        Call(onSuccess);
    };
    FailureCallback failed = [raise, onFailure = std::move(onFailure)](Error e) {
        raise(&AdManager::OnAppOpenEnded);
        Call(onFailure, e);
    };
    Callback started = [raise, onStart = std::move(onStart)] {
        raise(&AdManager::OnAppOpenStarted);
        Call(onStart);
    };
    // The dialog is fetched only when app-open ads are meant to use it, so it is not created
    // needlessly.
    PreAdsDialog* dialog = ShouldShowPreAdsDialogForAppOpenAds() ? GetPreAdsDialog() : nullptr;
    if (!dialog || dialog->Delay() <= 0.0f)
        ShowAppOpenAdWithKey(key, std::move(ended), std::move(failed), std::move(started));
    else
        dialog->ShowAppOpenAdWithKey(key, std::move(ended), std::move(failed), std::move(started));
}

// Closes a dummy ad only. The skip flag is left alone, as the wrapped callbacks clear it when the
// close is reported.
void AdManager::HideAppOpen() {
    if (!ShouldUseDummyInterstitialAds() || !adMediation) return;
    adMediation->HideAppOpenAd(0.0f);
}

void AdManager::OnResume(TimeSpan away) {
    // MinValue marks that nothing has happened yet and must stay exactly that; shifted, it would
    // pass for a real time in the interval checks.
    if (datetimeOnLastInterstitial != DateTime::MinValue()) datetimeOnLastInterstitial = datetimeOnLastInterstitial - away;
    if (datetimeOnLastRewardSuccess != DateTime::MinValue())
        datetimeOnLastRewardSuccess = datetimeOnLastRewardSuccess - away;
    // A return that finds no usable app-open ad asks for one: an ad that expired while it was held
    // is never shown, so no close or failure would ever reload it (the adapter replaces it on this
    // load), and app-open ads come back with the next return instead of never.
    if (usesAppOpenAds && showsAppOpenAds && initedAdUnits && adMediation && !adMediation->IsAppOpenAdLoaded() &&
        adMediation->AppOpenState() != AdMediation::AdState::Loading)
        QueueLoad(AdType::AppOpen);
    // The flag covers one return only: it is read here and cleared on the next line, so the return
    // after that may show an ad again. The callbacks are empty because nobody waits for this ad.
    if (!skipsAppOpenAdsOnce) ShowAppOpenAdWithDialog(DefaultAppOpenAdKey, {}, {});
    skipsAppOpenAdsOnce = false;
}

// The stored onSuccess is the wrapped one, so calling it also clears the skip flag. It is taken
// out first so that a new show started from it does not find this request pending.
void AdManager::HandleAppOpenHidden(const std::string& unit) {
    DebugLog("OnAppOpenAdHidden: " + unit);
    OnMain([](AdManager& m) {
        Callback onSuccess = std::exchange(m.appOpen.onSuccess, nullptr);
        m.appOpen.onFailure = nullptr;
        Analytics().SendEvent(Keys::EndAppOpenAdKey(), m.appOpen.key);
        m.QueueLoadAfter(AdType::AppOpen, m.intervalToRerequest);
        Call(onSuccess);
    });
}

// Only schedules another load; unlike interstitial and rewarded load failures, this one sends no
// analytics event.
void AdManager::HandleAppOpenFailed(const std::string& unit, const std::string& error) {
    DebugLog("OnAppOpenAdFailed: " + unit + " error: " + error);
    OnMain([](AdManager& m) { m.QueueLoadAfter(AdType::AppOpen, m.intervalToRerequestForFailed); });
}

void AdManager::HandleAppOpenFailedToPlay(const std::string& unit, const std::string& error) {
    DebugLog("OnAppOpenAdFailedToPlay: " + unit + " error: " + error);
    OnMain([](AdManager& m) {
        FailureCallback onFailure = std::exchange(m.appOpen.onFailure, nullptr);
        m.appOpen.onSuccess = nullptr;
        m.QueueLoadAfter(AdType::AppOpen, m.intervalToRerequest);
        // The wrapped callback lowers the skip flag before it tells the caller.
        Call(onFailure, Error::FailedToPlay);
    });
}

// --- B10: paid impressions ------------------------------------------------------------------

void AdManager::HandleRevenue(AdType type, const std::string& unit, const AdRevenue& revenue) {
    char amount[64];
    std::snprintf(amount, sizeof amount, "%g", revenue.Revenue());
    switch (type) {
        case AdType::Banner: DebugLog("OnBannerRevenuePaid: " + unit + ": " + amount + " " + revenue.CurrencyCode()); break;
        case AdType::Interstitial:
            DebugLog("OnInterstitialRevenuePaid: " + unit + ": " + amount + " " + revenue.CurrencyCode());
            break;
        case AdType::Rewarded:
            DebugLog("OnRewardedAdRevenuePaid: " + unit + ": " + amount + " " + revenue.CurrencyCode());
            break;
        case AdType::AppOpen: DebugLog(std::string("OnAppOpenAdRevenuePaid: ") + amount + " " + revenue.CurrencyCode()); break;
    }
    // The type and the revenue are captured by copy, because the reference is only sure to last
    // for this call.
    OnMain(
        [type, revenue](AdManager& m) {
            Analytics().SendAdRevenueEvent(revenue);
            m.CountImpression(type, revenue);
        },
        true);
}

// Counts the impression and saves before anyone is told, so listeners and analytics work with a
// total that already includes it.
void AdManager::CountImpression(AdType type, const AdRevenue& revenue) {
    // Counted under the reporting channel's type, whatever the report says of itself.
    AdRevenue counted = revenue;
    counted.SetAdType(type);
    const int total = data.AddImpression(counted);
    SaveData();
    OnAdImpressed.Invoke(type, total);
    if (type == AdType::Interstitial) {
        const auto& thresholds = thresholdsForInterstitialImpressionEvent;
        // Matches exact totals, so each threshold fires as it is reached. With thresholds 10 and
        // 20, the 10th impression sends an event, the 11th to 19th send none, and the 20th sends
        // the next.
        if (std::find(thresholds.begin(), thresholds.end(), total) != thresholds.end())
            Analytics().SendUniqueEvent(Keys::CreateCountedKey(Keys::EventName::InterstitialImpression, total));
    }
    // The type test matters: banners do not raise the full-screen total, so without it each banner
    // impression would repeat the event while the total stood at 5.
    if (type != AdType::Banner && data.GetTotalImpressionsOfFullScreenAds() == 5)
        Analytics().SendEvent(Keys::AdImpression5TimesKey());
    if (type == AdType::Interstitial) Analytics().SendEvent(Keys::CountInterstitialAdKey(), total);
    if (type == AdType::Rewarded) Analytics().SendEvent(Keys::CountRewardAdKey(), total);
    // An app-open ad's start event is sent here, with its paid impression, and not from
    // ShowAppOpenAdWithKey.
    if (type == AdType::AppOpen) Analytics().SendEvent(Keys::StartAppOpenAdKey(), appOpen.key);
}

}  // namespace Vellum::Ads
