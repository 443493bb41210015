/*
 * Serves app-open ads: a load becomes a step on the network's timeline, and its answer is an ad
 * object or an error. Showing that ad goes through Show, which decides on any thread whether it
 * can be shown, and Present, which puts the view up from a later tick. Each load, show and close
 * takes a ledger ticket that travels with the step until its answer is handed to the callback
 * threads. Steps and view callbacks hold the ad and the network weakly, so they do nothing once
 * either is gone.
 */
#include "platform/ads/StandInAppOpenSdk.h"

#include <cmath>
#include <utility>

#include "platform/ads/Creatives.h"
#include "platform/ads/FullScreenAdView.h"

namespace platform::ads {

using Vellum::Ads::Sdk::AdSourceInfo;
using Vellum::Ads::Sdk::AdValue;
using Vellum::Ads::Sdk::AppOpenAdCallbacks;
using Vellum::Ads::Sdk::ErrorInfo;
using Vellum::Ads::Sdk::IAppOpenAd;

StandInAppOpenAd::StandInAppOpenAd(std::weak_ptr<StandInAdNetwork> network, std::string unit, NetworkPrice source,
                                   std::uint64_t creative)
    : network_(std::move(network)), unit_(std::move(unit)), source_(std::move(source)), creative_(creative) {}

void StandInAppOpenAd::SetCallbacks(AppOpenAdCallbacks callbacks) {
    std::lock_guard lock(mutex_);
    callbacks_ = std::move(callbacks);
}

// Returns a copy, so the app's functions are run without mutex_ held. It takes the lock itself and
// must be called outside it.
AppOpenAdCallbacks StandInAppOpenAd::Callbacks() const {
    std::lock_guard lock(mutex_);
    return callbacks_;
}

void StandInAppOpenAd::Show() {
    auto network = network_.lock();
    if (!network) return;
    network->AttachToCurrentEngine();
    const std::uint64_t ticket = network->requests().Open();
    std::optional<ErrorInfo> failure;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_)
            failure = ErrorInfo{DisplayFailedCode, "The ad was destroyed."};
        else if (shown_)
            failure = ErrorInfo{DisplayFailedCode, "The ad has already been shown."};
        else if (network->Chance(network->settings().displayFailureRate))
            failure = ErrorInfo{DisplayFailedCode, "The ad failed to show."};
        // Set on failure too, so an ad gets one attempt: after a failed draw, a second Show
        // reports that it has already been shown.
        shown_ = true;
    }
    if (failure) {
        auto failed = Callbacks().onFailedToShow;
        network->Deliver({network->requests().Answering(ticket, [failed, e = *failure] {
            if (failed) failed(e);
        })});
        return;
    }
    std::weak_ptr<StandInAppOpenAd> weak = weak_from_this();
    // A delay of 0 still waits for a tick, which moves the view work from the caller's thread to
    // the main thread.
    network->After(0, [weak, ticket] {
        if (auto self = weak.lock()) self->Present(ticket);
    });
}

// Runs on the main thread from the timeline. The show's ticket is answered by the opened callback,
// while a second one stays open until the view closes.
void StandInAppOpenAd::Present(std::uint64_t ticket) {
    auto network = network_.lock();
    if (!network) return;
    // On screen, the ad owes its closed callback.
    const std::uint64_t closing = network->requests().Open();
    const auto& s = network->settings();
    std::weak_ptr<StandInAppOpenAd> weak = weak_from_this();
    std::weak_ptr<StandInAdNetwork> weakNetwork = network_;
    FullScreenAdView::Def def;
    def.kind = FullScreenAdView::Kind::AppOpen;
    def.creative = &CreativeFor(creative_);
    def.networkName = source_.name;
    def.countdown = s.appOpenCloseDelay;
    // The view reference is dropped before the app hears of the close, so View() no longer gives
    // the closed view.
    def.closed = [weak, weakNetwork, closing](bool) {
        auto self = weak.lock();
        auto n = weakNetwork.lock();
        if (!self || !n) return;
        self->view_ = nullptr;
        auto closed = self->Callbacks().onClosed;
        n->Deliver({n->requests().Answering(closing, [closed] {
            if (closed) closed();
        })});
    };
    def.clicked = [weak, weakNetwork] {
        auto self = weak.lock();
        auto n = weakNetwork.lock();
        if (!self || !n) return;
        auto clicked = self->Callbacks().onClicked;
        n->Deliver({[clicked] {
            if (clicked) clicked();
        }});
    };
    view_ = FullScreenAdView::Show(std::move(def));
    const AppOpenAdCallbacks cb = Callbacks();
    // Revenue in micros, rounded to the nearest: a price of 0.009 becomes 9000.
    const AdValue value{static_cast<std::int64_t>(std::llround(source_.appOpen * 1'000'000.0)), s.appOpenCurrencyCode,
                        AdValue::Precision::Precise};
    const AdSourceInfo source{source_.name, source_.name + " app open"};
    // One batch keeps opened ahead of paid, unless randomCallbackThreads shuffles it.
    network->Deliver({network->requests().Answering(ticket,
                                                    [opened = cb.onOpened] {
                                                        if (opened) opened();
                                                    }),
                      [paid = cb.onPaid, value, source] {
                          if (paid) paid(value, source);
                      }});
}

// Only marks the ad, so a later Show reports a failure; a view already on screen is not closed
// here.
void StandInAppOpenAd::Destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
}

FullScreenAdView* StandInAppOpenAd::View() const { return view_.get(); }

StandInAppOpenSdk::StandInAppOpenSdk(std::shared_ptr<StandInAdNetwork> network) : network_(std::move(network)) {}

void StandInAppOpenSdk::Load(const std::string& unit,
                             std::function<void(std::shared_ptr<IAppOpenAd>, std::optional<ErrorInfo>)> done) {
    network_->AttachToCurrentEngine();
    std::weak_ptr<StandInAdNetwork> weak = network_;
    const std::uint64_t ticket = network_->requests().Open();
    // The outcome is settled when the latency has passed, not when the load is asked for, so the
    // connection counts as it is at that moment. The checks run in order, and the fill is drawn
    // only for a valid unit while online.
    network_->After(network_->Draw(network_->settings().loadLatency), [weak, unit, done, ticket] {
        auto network = weak.lock();
        if (!network) return;
        std::optional<ErrorInfo> error;
        if (unit.empty())
            error = ErrorInfo{InvalidRequestCode, "Invalid request: the ad unit id is empty."};
        else if (!StandInAdNetwork::IsOnline())
            error = ErrorInfo{NetworkErrorCode, "Network error."};
        else if (!network->Chance(network->settings().appOpenFillRate))
            error = ErrorInfo{NoFillCode, "No fill."};
        std::shared_ptr<IAppOpenAd> ad;
        if (!error)
            ad = std::make_shared<StandInAppOpenAd>(weak, unit, network->PickNetwork(), network->NextSerial());
        network->Deliver({network->requests().Answering(ticket, [done, ad, error] {
            if (done) done(ad, error);
        })});
    });
}

}  // namespace platform::ads
