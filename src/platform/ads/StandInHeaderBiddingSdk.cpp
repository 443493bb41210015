/*
 * Answers bid requests with a made-up bid string or an error. LoadBid puts one step on the
 * network's timeline after a drawn latency; that step picks the outcome and hands exactly one of
 * the two callbacks to the callback threads. Initialize only stores the app id that later requests
 * need.
 */
#include "platform/ads/StandInHeaderBiddingSdk.h"

#include <cstdio>
#include <optional>
#include <utility>

namespace platform::ads {

using Vellum::Ads::Sdk::BidRequest;
using Vellum::Ads::Sdk::ErrorInfo;

StandInHeaderBiddingSdk::StandInHeaderBiddingSdk(std::shared_ptr<StandInAdNetwork> network)
    : network_(std::move(network)) {}

void StandInHeaderBiddingSdk::Initialize(const std::string& appId) {
    network_->AttachToCurrentEngine();
    std::lock_guard lock(mutex_);
    appId_ = appId;
}

void StandInHeaderBiddingSdk::LoadBid(const BidRequest& request, std::function<void(const std::string&)> onSuccess,
                                      std::function<void(const ErrorInfo&)> onFailure) {
    network_->AttachToCurrentEngine();
    std::string appId;
    {
        std::lock_guard lock(mutex_);
        // The id is taken when the bid is asked for: an Initialize that comes during the latency
        // does not rescue a request made before it.
        appId = appId_;
    }
    std::weak_ptr<StandInAdNetwork> weak = network_;
    const std::uint64_t ticket = network_->requests().Open();
    network_->After(network_->Draw(network_->settings().bidLatency), [weak, request, appId, onSuccess, onFailure,
                                                                       ticket] {
        auto network = weak.lock();
        if (!network) return;
        std::optional<ErrorInfo> error;
        // The first matching reason wins, and the failure rate is drawn only once the request is
        // otherwise valid.
        if (appId.empty())
            error = ErrorInfo{NotInitializedCode, "The bidder was not started with an app id."};
        else if (!StandInAdNetwork::IsOnline())
            error = ErrorInfo{NetworkErrorCode, "No network connection."};
        else if (request.slotId.empty())
            error = ErrorInfo{NotInitializedCode, "The slot id is empty."};
        else if (network->Chance(network->settings().bidFailureRate))
            error = ErrorInfo{NoBidCode, "No bid."};
        if (error) {
            network->Deliver({network->requests().Answering(ticket, [onFailure, e = *error] {
                if (onFailure) onFailure(e);
            })});
            return;
        }
        // Opaque to the app; the mediation service reads it with the load it is attached to.
        char bid[160];
        // For example "bid:home:320x50:direct:7". The serial makes each bid differ; snprintf cuts
        // a long slot id off so that the text stays within 159 characters.
        std::snprintf(bid, sizeof bid, "bid:%s:%dx%d:%s:%llu", request.slotId.c_str(), request.width, request.height,
                      request.mediatedByMax ? "mediated" : "direct",
                      static_cast<unsigned long long>(network->NextSerial()));
        // The text is copied into the callback because the buffer ends with this step, before
        // another thread may run it.
        network->Deliver({network->requests().Answering(ticket, [onSuccess, text = std::string(bid)] {
            if (onSuccess) onSuccess(text);
        })});
    });
}

}  // namespace platform::ads
