/*
 * Plays a mediation service: start with consent flow, interstitials, rewarded videos and banners.
 * Public calls record state under mutex_ and put the rest on the network's timeline, whose steps
 * run on the main thread, touch the views and hand the app's callbacks to the callback threads. A
 * full-screen ad goes from load to ready, is used up by one show, and ends when its view closes; a
 * banner keeps loading on a refresh timer. Deliver is called with mutex_ released, because it can
 * wait for callbacks that may call back into this service.
 */
#include "platform/ads/StandInMediationSdk.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/ads/BannerAdView.h"
#include "platform/ads/Creatives.h"
#include "platform/ads/FullScreenAdView.h"
#include "platform/ads/TermsPrompt.h"
#include "vellum/consent/region/SensitiveResion.h"

namespace platform::ads {

namespace {

using Vellum::Ads::Sdk::AdInfo;
using Vellum::Ads::Sdk::ErrorInfo;
using Vellum::Ads::Sdk::MediationCallbacks;
using Vellum::Ads::Sdk::RewardInfo;
using Vellum::Ads::Sdk::SdkConfiguration;
using Vellum::Ads::Sdk::UserGeography;
using Callback = StandInAdNetwork::Callback;

// A header-bidding answer the app attached to the next load ("<bidder>_ad_response"): the load
// is then served by the bidder.
bool HasBid(const std::map<std::string, std::string>& extras) {
    // Both the suffix and a non-empty value are needed: "x_ad_response" set to "" is no bid. The
    // size check comes first because the subtraction would wrap around for a shorter key.
    static const std::string suffix = "_ad_response";
    for (const auto& [key, value] : extras)
        if (!value.empty() && key.size() >= suffix.size() &&
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    return false;
}

// Binds copies of the function and its arguments, so the result can run on another thread after
// the caller's locals are gone. An unset function gives an empty Callback instead of one that
// would throw when run.
template <class F>
Callback Call(const F& f, auto... args) {
    if (!f) return {};
    return [f, args...] { f(args...); };
}

}  // namespace

StandInMediationSdk::StandInMediationSdk(std::shared_ptr<StandInAdNetwork> network, ConsentFlow consentFlow)
    : network_(std::move(network)), consentFlow_(std::move(consentFlow)) {}

StandInMediationSdk::~StandInMediationSdk() = default;

// Takes mutex_ itself, so call it with the lock released; the flag is copied out and the line is
// written outside the lock.
void StandInMediationSdk::Log(const std::string& line) const {
    bool verbose;
    {
        std::lock_guard lock(mutex_);
        verbose = verbose_;
    }
    if (verbose) engine::Log::Info("StandInMediationSdk: " + line);
}

// Hands out a copy, so a SetCallbacks on another thread cannot change the set while an answer is
// being built. Like Log, it must be called without mutex_ held.
MediationCallbacks StandInMediationSdk::Callbacks() const {
    std::lock_guard lock(mutex_);
    return callbacks_;
}

void StandInMediationSdk::SetVerboseLogging(bool enabled) {
    std::lock_guard lock(mutex_);
    verbose_ = enabled;
}

// Takes effect for answers built from now on, including those of loads already under way;
// callbacks already handed over keep the old functions.
void StandInMediationSdk::SetCallbacks(MediationCallbacks callbacks) {
    std::lock_guard lock(mutex_);
    callbacks_ = std::move(callbacks);
}

void StandInMediationSdk::SetSdkKey(const std::string& sdkKey) {
    std::lock_guard lock(mutex_);
    sdkKey_ = sdkKey;
}

// The start is a chain: this step, RunStartConsentFlow, then FinishStart. One ticket is passed
// along it and answered at its end by onSdkInitialized.
void StandInMediationSdk::InitializeSdk() {
    Attach();
    Log("initializing");
    std::weak_ptr<StandInMediationSdk> weak = Weak();
    const std::uint64_t ticket = network_->requests().Open();
    network_->After(network_->Draw(network_->settings().initLatency), [weak, ticket] {
        if (auto self = weak.lock()) self->RunStartConsentFlow(ticket);
    });
}

// A missing entry reads as 0, so a device with nothing stored counts as not accepted.
bool StandInMediationSdk::TermsAccepted() { return engine::PlayerPrefs::GetInt(TermsAcceptedKey, 0) == 1; }

// Each branch has to lead to FinishStart, directly or through a callback, or the app would wait
// for its initialized callback without end.
void StandInMediationSdk::RunStartConsentFlow(std::uint64_t ticket) {
    const auto& s = network_->settings();
    if (!s.consentFlowEnabled) {
        FinishStart(ticket);
        return;
    }
    // As the real service does with its consent flow switched on: a new user first accepts the
    // terms and privacy policy, wherever they are; then the consent platform's update and form
    // (the form only where consent is required, for a user who has not answered yet).
    std::weak_ptr<StandInMediationSdk> weak = Weak();
    // Holds the service weakly, since the prompt or the form can stay open for as long as the
    // player likes.
    auto consent = [weak, ticket] {
        auto self = weak.lock();
        if (!self) return;
        if (!self->consentFlow_) {
            self->FinishStart(ticket);
            return;
        }
        // False means not an existing user: with the flow from ConsentFlowOf, an answer given
        // earlier is kept instead of being reset.
        self->consentFlow_(false, [weak, ticket] {
            if (auto again = weak.lock()) again->FinishStart(ticket);
        });
    };
    if (!s.termsPromptEnabled || TermsAccepted()) {
        consent();
        return;
    }
    Log("showing the terms and privacy prompt");
    TermsPrompt::Show([consent] {
        // Stored before the flow goes on: a player who quits during the consent form has
        // accepted the terms all the same and is not asked again.
        engine::PlayerPrefs::SetInt(TermsAcceptedKey, 1);
        engine::PlayerPrefs::Save();
        consent();
    });
}

// An empty region is reported as Unknown rather than Other, so the app can tell "could not be
// found out" from "outside the GDPR".
SdkConfiguration StandInMediationSdk::ReadConfiguration() const {
    SdkConfiguration configuration;
    configuration.isSuccessfullyInitialized = true;
    const std::string region = Vellum::Consent::SensitiveResion::Region();
    configuration.countryCode = region;
    configuration.consentFlowUserGeography =
        region.empty() ? UserGeography::Unknown
                       : (Vellum::Consent::SensitiveResion::IsGDPRRegion(region) ? UserGeography::Gdpr
                                                                                  : UserGeography::Other);
    return configuration;
}

// The configuration is stored before the callback is handed over, so an app calling
// GetSdkConfiguration from onSdkInitialized gets the new values.
void StandInMediationSdk::FinishStart(std::uint64_t ticket) {
    const SdkConfiguration configuration = ReadConfiguration();
    {
        std::lock_guard lock(mutex_);
        configuration_ = configuration;
    }
    Log("initialized, country " + configuration.countryCode);
    network_->Deliver({network_->requests().Answering(ticket, Call(Callbacks().onSdkInitialized, configuration))});
}

SdkConfiguration StandInMediationSdk::GetSdkConfiguration() {
    std::lock_guard lock(mutex_);
    return configuration_;
}

void StandInMediationSdk::ShowMediationDebugger() {
    std::string line = "StandInMediationSdk debugger: networks";
    for (const auto& n : network_->settings().networks) line += " [" + n.name + "]";
    {
        std::lock_guard lock(mutex_);
        line += "; consent " + std::string(hasUserConsent_ ? "given" : "not given") + ", do-not-sell " +
                (doNotSell_ ? "on" : "off") + "; banners " + std::to_string(banners_.size());
    }
    engine::Log::Info(line);
}

// Calls `done` with an error when the flow is switched off or was not supplied, and with an empty
// optional once it has run. The flow itself starts from a tick, because it brings up a form.
void StandInMediationSdk::ShowConsentFlowForExistingUser(std::function<void(std::optional<ErrorInfo>)> done) {
    Attach();
    RequestLedger& requests = network_->requests();
    const std::uint64_t ticket = requests.Open();
    if (!network_->settings().consentFlowEnabled || !consentFlow_) {
        network_->Deliver({requests.Answering(
            ticket, Call(done, std::optional<ErrorInfo>(ErrorInfo{-1, "The consent flow is not enabled"})))});
        return;
    }
    std::weak_ptr<StandInMediationSdk> weak = Weak();
    network_->After(0, [weak, done, ticket] {
        auto self = weak.lock();
        if (!self) return;
        // True marks an existing user, for whom the flow from ConsentFlowOf forgets the earlier
        // answer first.
        self->consentFlow_(true, [weak, done, ticket] {
            auto again = weak.lock();
            if (!again) return;
            {
                // The flow may have changed where the service believes the user is.
                const SdkConfiguration read = again->ReadConfiguration();
                std::lock_guard lock(again->mutex_);
                // Only the two region fields are copied, so running the flow before the service
                // has started does not mark it as initialized.
                again->configuration_.countryCode = read.countryCode;
                again->configuration_.consentFlowUserGeography = read.consentFlowUserGeography;
            }
            again->network_->Deliver({again->network_->requests().Answering(ticket, Call(done, std::optional<ErrorInfo>()))});
        });
    });
}

// Recorded and named in the debugger's line; fills and prices do not depend on it.
void StandInMediationSdk::SetHasUserConsent(bool hasUserConsent) {
    std::lock_guard lock(mutex_);
    hasUserConsent_ = hasUserConsent;
}

void StandInMediationSdk::SetDoNotSell(bool doNotSell) {
    std::lock_guard lock(mutex_);
    doNotSell_ = doNotSell;
}

// The member pointer chooses the price column: with &NetworkPrice::rewarded, the default table
// gives Quarry Ads 0.013, and a load with a bid gives the bidder's 0.022. A load with a bid draws
// no network.
AdInfo StandInMediationSdk::Fill(const std::string& unit, const char* adFormat, double NetworkPrice::*price,
                                 const std::map<std::string, std::string>& extras) {
    const NetworkPrice network = HasBid(extras) ? network_->settings().bidder : network_->PickNetwork();
    return AdInfo{unit, adFormat, network.name, "", network.*price, "exact"};
}

// ---- interstitials and rewarded videos ----

void StandInMediationSdk::SetExtra(Format format, const std::string& unit, const std::string& key,
                                   const std::string& value) {
    // Indexing creates the unit's entry, so an extra can be set before the unit's first load.
    std::lock_guard lock(mutex_);
    (format == Format::Interstitial ? interstitials_ : rewarded_)[unit].extras[key] = value;
}

void StandInMediationSdk::SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                             const std::string& value) {
    SetExtra(Format::Interstitial, unit, key, value);
}
void StandInMediationSdk::SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                           const std::string& value) {
    SetExtra(Format::Rewarded, unit, key, value);
}

void StandInMediationSdk::LoadInterstitial(const std::string& unit) { LoadFullScreen(Format::Interstitial, unit); }
void StandInMediationSdk::LoadRewardedAd(const std::string& unit) { LoadFullScreen(Format::Rewarded, unit); }

// Looks the unit up without creating it. The answer turns false as soon as a show takes the ad,
// before anything is on screen.
bool StandInMediationSdk::IsInterstitialReady(const std::string& unit) {
    std::lock_guard lock(mutex_);
    auto it = interstitials_.find(unit);
    return it != interstitials_.end() && it->second.ready.has_value();
}
bool StandInMediationSdk::IsRewardedAdReady(const std::string& unit) {
    std::lock_guard lock(mutex_);
    auto it = rewarded_.find(unit);
    return it != rewarded_.end() && it->second.ready.has_value();
}

void StandInMediationSdk::ShowInterstitial(const std::string& unit) { ShowFullScreen(Format::Interstitial, unit); }
void StandInMediationSdk::ShowRewardedAd(const std::string& unit) { ShowFullScreen(Format::Rewarded, unit); }

// Loads are not merged: two for the same unit each get a ticket and an answer, and the later fill
// replaces the earlier ad. Extras set after this call wait for the next load.
void StandInMediationSdk::LoadFullScreen(Format format, const std::string& unit) {
    Attach();
    std::map<std::string, std::string> extras;
    {
        std::lock_guard lock(mutex_);
        // What was attached goes with this load only.
        extras.swap((format == Format::Interstitial ? interstitials_ : rewarded_)[unit].extras);
    }
    Log(std::string("loading ") + (format == Format::Interstitial ? "interstitial " : "rewarded ") + unit);
    std::weak_ptr<StandInMediationSdk> weak = Weak();
    const std::uint64_t ticket = network_->requests().Open();
    network_->After(network_->Draw(network_->settings().loadLatency), [weak, format, unit, extras, ticket] {
        if (auto self = weak.lock()) self->AnswerFullScreenLoad(format, unit, extras, ticket);
    });
}

// Runs on the main thread once the latency has passed. Being offline fails even a load with a bid;
// after that a bid ensures the fill.
void StandInMediationSdk::AnswerFullScreenLoad(Format format, const std::string& unit,
                                               std::map<std::string, std::string> extras, std::uint64_t ticket) {
    RequestLedger& requests = network_->requests();
    const MediationCallbacks cb = Callbacks();
    const bool interstitial = format == Format::Interstitial;
    const auto& failed = interstitial ? cb.onInterstitialLoadFailed : cb.onRewardedLoadFailed;
    if (!StandInAdNetwork::IsOnline()) {
        network_->Deliver({requests.Answering(ticket, Call(failed, unit, ErrorInfo{NetworkErrorCode, "No network connection."}))});
        return;
    }
    const auto& s = network_->settings();
    // With a bid the fill is not drawn at all, so attaching one also shifts the random sequence
    // that later draws see. Without one, 0.9 of interstitial loads and 0.85 of rewarded loads fill
    // by default.
    if (!HasBid(extras) && !network_->Chance(interstitial ? s.interstitialFillRate : s.rewardedFillRate)) {
        network_->Deliver({requests.Answering(ticket, Call(failed, unit, ErrorInfo{NoFillCode, "No fill."}))});
        return;
    }
    const AdInfo info = interstitial ? Fill(unit, "INTER", &NetworkPrice::interstitial, extras)
                                     : Fill(unit, "REWARDED", &NetworkPrice::rewarded, extras);
    {
        std::lock_guard lock(mutex_);
        FullScreenUnit& u = (interstitial ? interstitials_ : rewarded_)[unit];
        // Stored before the loaded callback is handed over, so an app that shows the ad from
        // within that callback finds it ready.
        u.ready = info;
        u.creative = network_->NextSerial();
    }
    network_->Deliver(
        {requests.Answering(ticket, Call(interstitial ? cb.onInterstitialLoaded : cb.onRewardedLoaded, unit, info))});
}

// Decides on the caller's thread whether the show can go ahead, and leaves the view to
// PresentFullScreen on the main thread. The ticket is answered by either the displayed or the
// display-failed callback.
void StandInMediationSdk::ShowFullScreen(Format format, const std::string& unit) {
    Attach();
    const bool interstitial = format == Format::Interstitial;
    const MediationCallbacks cb = Callbacks();
    const auto& displayFailed = interstitial ? cb.onInterstitialDisplayFailed : cb.onRewardedDisplayFailed;
    // Used as it stands when no ad was taken: the failure then names the unit and format, with no
    // network and a revenue of 0.
    AdInfo info{unit, interstitial ? "INTER" : "REWARDED", "", "", 0, ""};
    std::uint64_t creative = 0;
    std::optional<ErrorInfo> failure;
    const std::uint64_t ticket = network_->requests().Open();
    {
        std::lock_guard lock(mutex_);
        FullScreenUnit& u = (interstitial ? interstitials_ : rewarded_)[unit];
        // Checked before the ad is taken, so a show refused because another ad is up leaves this
        // unit's ad ready for later.
        if (showing_) {
            failure = ErrorInfo{DisplayFailedCode, "Another ad is already showing."};
        } else if (!u.ready) {
            failure = ErrorInfo{NotReadyCode, "The ad is not ready."};
        } else {
            info = *u.ready;
            creative = u.creative;
            u.ready.reset();  // one show per load, whatever becomes of it
            // Drawn only after the ad has been used up, so an ad that fails here must be loaded
            // again. On success showing_ is set under the same lock, not in the later step;
            // otherwise two shows in one frame could both go ahead.
            if (network_->Chance(network_->settings().displayFailureRate))
                failure = ErrorInfo{DisplayFailedCode, "The ad failed to display."};
            else
                showing_ = true;
        }
    }
    if (failure) {
        network_->Deliver({network_->requests().Answering(ticket, Call(displayFailed, unit, *failure, info))});
        return;
    }
    std::weak_ptr<StandInMediationSdk> weak = Weak();
    network_->After(0, [weak, format, unit, info, creative, ticket] {
        if (auto self = weak.lock()) self->PresentFullScreen(format, unit, info, creative, ticket);
    });
}

// Runs on the main thread with showing_ already set; EndFullScreen clears it when the view closes.
void StandInMediationSdk::PresentFullScreen(Format format, const std::string& unit, AdInfo info,
                                            std::uint64_t creative, std::uint64_t ticket) {
    const bool interstitial = format == Format::Interstitial;
    RequestLedger& requests = network_->requests();
    // An ad on screen owes its hidden callback, as a show owes its displayed or failed one.
    const std::uint64_t closing = requests.Open();
    const auto& s = network_->settings();
    std::weak_ptr<StandInMediationSdk> weak = Weak();
    FullScreenAdView::Def def;
    def.kind = interstitial ? FullScreenAdView::Kind::Interstitial : FullScreenAdView::Kind::Rewarded;
    def.creative = &CreativeFor(creative);
    def.networkName = info.networkName;
    // The same countdown has two meanings: the wait for the close control on an interstitial (5
    // seconds by default), and the playing time that earns the reward on a rewarded video (15
    // seconds).
    def.countdown = interstitial ? s.interstitialCloseDelay : s.rewardedDuration;
    // Carries the closing ticket, not the show's, which the displayed callback below answers.
    def.closed = [weak, format, unit, info, closing](bool earned) {
        if (auto self = weak.lock()) self->EndFullScreen(format, unit, info, earned, closing);
    };
    // A click is not the answer to a request, so it carries no ticket, and each click is delivered
    // separately.
    def.clicked = [weak, interstitial, unit, info] {
        auto self = weak.lock();
        if (!self) return;
        const MediationCallbacks cb = self->Callbacks();
        self->network_->Deliver({Call(interstitial ? cb.onInterstitialClicked : cb.onRewardedClicked, unit, info)});
    };
    FullScreenAdView* view = FullScreenAdView::Show(std::move(def));
    {
        std::lock_guard lock(mutex_);
        shown_ = view;
    }
    const MediationCallbacks cb = Callbacks();
    // Displayed and revenue go in one batch, which keeps this order on the first callback thread;
    // with randomCallbackThreads the app can get the revenue first.
    network_->Deliver({requests.Answering(
                           ticket, Call(interstitial ? cb.onInterstitialDisplayed : cb.onRewardedDisplayed, unit, info)),
                       Call(interstitial ? cb.onInterstitialRevenuePaid : cb.onRewardedRevenuePaid, unit, info)});
}

// showing_ is cleared before the hidden callback is handed over, so the app can show the next ad
// from within it.
void StandInMediationSdk::EndFullScreen(Format format, const std::string& unit, const AdInfo& info, bool earned,
                                        std::uint64_t ticket) {
    {
        std::lock_guard lock(mutex_);
        showing_ = false;
        shown_ = nullptr;
    }
    const MediationCallbacks cb = Callbacks();
    if (format == Format::Interstitial) {
        network_->Deliver({network_->requests().Answering(ticket, Call(cb.onInterstitialHidden, unit, info))});
        return;
    }
    Callback hidden = network_->requests().Answering(ticket, Call(cb.onRewardedHidden, unit, info));
    // A video closed before it earned its reward gets the hidden callback alone.
    if (!earned) {
        network_->Deliver({hidden});
        return;
    }
    const auto& s = network_->settings();
    // The amount and label come from the settings, "coins" and 1 by default, not from the ad. The
    // reward has no ticket; the closing ticket goes with the hidden callback in either order.
    Callback reward = Call(cb.onRewardedReceivedReward, unit, RewardInfo{s.rewardLabel, s.rewardAmount}, info);
    // Real services give the reward before or after the hidden callback: both orders happen here.
    if (network_->Chance(s.rewardBeforeHiddenRate))
        network_->Deliver({reward, hidden});
    else
        network_->Deliver({hidden, reward});
}

FullScreenAdView* StandInMediationSdk::ShownAd() const {
    std::lock_guard lock(mutex_);
    return shown_.get();
}

// ---- banners ----

void StandInMediationSdk::CreateBanner(const std::string& unit, Vellum::Ads::Sdk::BannerPosition position) {
    Attach();
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        // An existing banner is found and left as it is apart from its position, so creating it
        // twice neither restarts its load nor adds a second refresh timer.
        auto [it, created] = banners_.try_emplace(unit);
        Banner& banner = it->second;
        banner.position = position;
        if (!created) {
            // The same unit again: the banner moves; its loads go on.
            generation = 0;
        } else {
            // The number tells a banner from an earlier one with the same unit. If banner 1 is
            // destroyed while loading and the unit is created again as 2, the answer meant for 1
            // no longer matches and is dropped. 0 is used below for "nothing to load", so a real
            // generation must not be 0.
            banner.generation = generation = nextGeneration_++;
            banner.loading = true;
            // Extras set before the banner existed move into it here, so its first load can use a
            // bid asked for in advance.
            if (auto extras = pendingBannerExtras_.find(unit); extras != pendingBannerExtras_.end()) {
                banner.extras = std::move(extras->second);
                pendingBannerExtras_.erase(extras);
            }
        }
    }
    // Called after the lock is released, because LoadBanner logs and Log takes mutex_.
    if (generation != 0) LoadBanner(unit, generation);
    std::weak_ptr<StandInMediationSdk> weak = Weak();
    // The view is brought up to date at the next tick, without waiting for the load; it has no
    // creative until one fills.
    network_->After(0, [weak, unit] {
        if (auto self = weak.lock()) self->UpdateBannerView(unit);
    });
}

// A new banner's first load goes through here and waits out a latency; a refresh calls
// AnswerBannerLoad directly.
void StandInMediationSdk::LoadBanner(const std::string& unit, std::uint64_t generation) {
    Log("loading banner " + unit);
    std::weak_ptr<StandInMediationSdk> weak = Weak();
    const std::uint64_t ticket = network_->requests().Open();
    network_->After(network_->Draw(network_->settings().loadLatency), [weak, unit, generation, ticket] {
        if (auto self = weak.lock()) self->AnswerBannerLoad(unit, generation, ticket);
    });
}

// Runs on the main thread, for first loads and refreshes alike. It releases mutex_ between its
// steps, so the banner is looked up again each time instead of keeping a reference to it.
void StandInMediationSdk::AnswerBannerLoad(const std::string& unit, std::uint64_t generation, std::uint64_t ticket) {
    RequestLedger& requests = network_->requests();
    std::map<std::string, std::string> extras;
    {
        std::lock_guard lock(mutex_);
        auto it = banners_.find(unit);
        // A destroyed banner's load is dropped, as the real service drops it.
        if (it == banners_.end() || it->second.generation != generation) {
            requests.Withdraw(ticket);
            return;
        }
        // Has to be cleared before ScheduleRefresh, which does nothing while a load is under way.
        it->second.loading = false;
        // A bid serves one load: the swap empties the banner's extras, so the next refresh draws
        // its fill unless a new bid is set.
        extras.swap(it->second.extras);
    }
    const MediationCallbacks cb = Callbacks();
    std::optional<ErrorInfo> failure;
    if (!StandInAdNetwork::IsOnline())
        failure = ErrorInfo{NetworkErrorCode, "No network connection."};
    else if (!HasBid(extras) && !network_->Chance(network_->settings().bannerFillRate))
        failure = ErrorInfo{NoFillCode, "No fill."};
    if (failure) {
        network_->Deliver({requests.Answering(ticket, Call(cb.onBannerLoadFailed, unit, *failure))});
        std::lock_guard lock(mutex_);
        // A failed load leaves the creative already on screen in place and tries again after the
        // refresh interval.
        if (auto it = banners_.find(unit); it != banners_.end()) ScheduleRefresh(unit, it->second);
        return;
    }
    const AdInfo info = Fill(unit, "BANNER", &NetworkPrice::banner, extras);
    {
        std::lock_guard lock(mutex_);
        auto it = banners_.find(unit);
        if (it == banners_.end()) {
            requests.Withdraw(ticket);
            return;
        }
        it->second.shownAd = info;
        // Each fill is a new impression to pay for, whatever the previous creative paid.
        it->second.paid = false;
        it->second.creative = network_->NextSerial();
        ScheduleRefresh(unit, it->second);
    }
    network_->Deliver({requests.Answering(ticket, Call(cb.onBannerLoaded, unit, info))});
    // The view gets the new creative before the revenue is considered; a hidden banner is updated
    // too but pays nothing yet.
    UpdateBannerView(unit);
    PayBannerIfDue(unit);
}

// The caller holds mutex_. At most one step is pending per banner: refreshStep keeps its id, and 0
// means none, which works because the network's ids start at 1. Nothing is scheduled while a load
// is running, since its answer schedules the next step.
void StandInMediationSdk::ScheduleRefresh(const std::string& unit, Banner& banner) {
    if (!banner.autoRefresh || banner.loading || banner.refreshStep != 0) return;
    std::weak_ptr<StandInMediationSdk> weak = Weak();
    const std::uint64_t generation = banner.generation;
    // The next creative is fetched while this one shows, so it answers right at the refresh.
    banner.refreshStep = network_->After(network_->settings().bannerRefreshSeconds, [weak, unit, generation] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->mutex_);
            auto it = self->banners_.find(unit);
            if (it == self->banners_.end() || it->second.generation != generation) return;
            // The step is spent, so its id is cleared first; a leftover id would make
            // ScheduleRefresh believe one was still pending and end the refreshing.
            it->second.refreshStep = 0;
            if (!it->second.autoRefresh) return;
            // Set until AnswerBannerLoad clears it, so a StartBannerAutoRefresh on another thread
            // in between does not schedule a second step.
            it->second.loading = true;
        }
        self->AnswerBannerLoad(unit, generation, self->network_->requests().Open());
    });
}

void StandInMediationSdk::StartBannerAutoRefresh(const std::string& unit) {
    Attach();
    std::lock_guard lock(mutex_);
    auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    it->second.autoRefresh = true;
    // During a first load nothing is scheduled here, because the answer will do it. After a stop,
    // the full interval starts anew; with a step already pending, the call changes nothing.
    if (it->second.shownAd || !it->second.loading) ScheduleRefresh(unit, it->second);
}

// A load already under way still answers, but schedules no successor.
void StandInMediationSdk::StopBannerAutoRefresh(const std::string& unit) {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    it->second.autoRefresh = false;
    if (it->second.refreshStep != 0) network_->Cancel(it->second.refreshStep);
    // Back to 0 so that a later start can schedule again.
    it->second.refreshStep = 0;
}

// The colour is recorded at once on the caller's thread and reaches the view at the next tick. For
// a unit without a banner it is dropped, not kept as the extras are.
void StandInMediationSdk::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
    {
        std::lock_guard lock(mutex_);
        auto it = banners_.find(unit);
        if (it == banners_.end()) return;
        it->second.background = color;
    }
    std::weak_ptr<StandInMediationSdk> weak = Weak();
    network_->After(0, [weak, unit] {
        if (auto self = weak.lock()) self->UpdateBannerView(unit);
    });
}

void StandInMediationSdk::SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                                       const std::string& value) {
    std::lock_guard lock(mutex_);
    // Usually set before the banner exists (a bid asked before its first load): kept for it.
    if (auto it = banners_.find(unit); it != banners_.end())
        it->second.extras[key] = value;
    else
        pendingBannerExtras_[unit][key] = value;
}

// Visibility is recorded at once, while the view and the payment follow on the main thread. A
// creative that loaded while the banner was hidden is paid for here.
void StandInMediationSdk::ShowBanner(const std::string& unit) {
    Attach();
    {
        std::lock_guard lock(mutex_);
        auto it = banners_.find(unit);
        if (it == banners_.end()) return;
        it->second.visible = true;
    }
    std::weak_ptr<StandInMediationSdk> weak = Weak();
    network_->After(0, [weak, unit] {
        auto self = weak.lock();
        if (!self) return;
        self->UpdateBannerView(unit);
        self->PayBannerIfDue(unit);
    });
}

// Refreshing goes on while hidden, so showing the banner again can bring up a newer creative.
void StandInMediationSdk::HideBanner(const std::string& unit) {
    {
        std::lock_guard lock(mutex_);
        auto it = banners_.find(unit);
        if (it == banners_.end()) return;
        it->second.visible = false;
    }
    std::weak_ptr<StandInMediationSdk> weak = Weak();
    network_->After(0, [weak, unit] {
        if (auto self = weak.lock()) self->UpdateBannerView(unit);
    });
}

// Erasing the entry is what stops a first load still under way: its answer finds no matching
// banner and withdraws its ticket.
void StandInMediationSdk::DestroyBanner(const std::string& unit) {
    engine::Ref<BannerAdView> view;
    {
        std::lock_guard lock(mutex_);
        auto it = banners_.find(unit);
        if (it == banners_.end()) return;
        if (it->second.refreshStep != 0) network_->Cancel(it->second.refreshStep);
        // Copied out before the erase, so the step below can still reach the view and destroy it
        // on the main thread.
        view = it->second.view;
        banners_.erase(it);
    }
    network_->After(0, [view] {
        if (view) engine::Destroy(view->gameObject());
    });
}

// Main thread only. Applies the whole recorded state each time, so several queued updates in one
// frame end in the same result as one. It works on a copy, so mutex_ is not held during the view
// calls.
void StandInMediationSdk::UpdateBannerView(const std::string& unit) {
    Banner state;
    {
        std::lock_guard lock(mutex_);
        auto it = banners_.find(unit);
        if (it == banners_.end()) return;
        state = it->second;
    }
    BannerAdView* view = state.view.get();
    if (!view) {
        std::weak_ptr<StandInMediationSdk> weak = Weak();
        // Made on the first update. The click handler looks up the ad when clicked, so after a
        // refresh it reports the network now on screen, not the one the view was created with.
        view = BannerAdView::Create(state.position, [weak, unit] {
            auto self = weak.lock();
            if (!self) return;
            std::optional<AdInfo> shown;
            {
                std::lock_guard lock(self->mutex_);
                if (auto it = self->banners_.find(unit); it != self->banners_.end()) shown = it->second.shownAd;
            }
            if (shown) self->network_->Deliver({Call(self->Callbacks().onBannerClicked, unit, *shown)});
        });
        std::lock_guard lock(mutex_);
        auto it = banners_.find(unit);
        // The lock was free while the view was made. If the banner was destroyed in that time,
        // DestroyBanner saw no view to remove, so the new one has to go here.
        if (it == banners_.end()) {
            engine::Destroy(view->gameObject());
            return;
        }
        it->second.view = view;
    }
    view->SetPosition(state.position);
    view->SetBackgroundColor(state.background);
    view->SetCreative(state.shownAd ? &CreativeFor(state.creative) : nullptr);
    view->SetVisible(state.visible);
}

// Called after a fill and after a show, whichever completes the impression. Marking it paid under
// the lock lets one of the two deliver the revenue and not both: a default Lanternfish Media
// creative pays 0.0006 once, however often it is hidden and shown.
void StandInMediationSdk::PayBannerIfDue(const std::string& unit) {
    AdInfo info;
    {
        std::lock_guard lock(mutex_);
        auto it = banners_.find(unit);
        // An impression is a creative on screen: a banner loaded while hidden pays when shown.
        if (it == banners_.end() || !it->second.visible || !it->second.shownAd || it->second.paid) return;
        it->second.paid = true;
        info = *it->second.shownAd;
    }
    network_->Deliver({Call(Callbacks().onBannerRevenuePaid, unit, info)});
}

// Null for an unknown unit, and also for a banner whose first view update has not run yet.
BannerAdView* StandInMediationSdk::BannerView(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(unit);
    return it == banners_.end() ? nullptr : it->second.view.get();
}

}  // namespace platform::ads
