#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads/StandInAdNetwork.h"
#include "vellum/ads/sdk/AdSdks.h"

namespace platform::ads {

/// The desktop's header-bidding service: each bid request answers after a latency, on a callback
/// thread, with an opaque bid or an error (no bid, offline, or not started with an app id).
class StandInHeaderBiddingSdk : public Vellum::Ads::Sdk::IHeaderBiddingSdk,
                                public std::enable_shared_from_this<StandInHeaderBiddingSdk> {
public:
    static constexpr int NoBidCode = 204;
    static constexpr int NetworkErrorCode = -1009;
    static constexpr int NotInitializedCode = -1;

    explicit StandInHeaderBiddingSdk(std::shared_ptr<StandInAdNetwork> network);

    void Initialize(const std::string& appId) override;
    void LoadBid(const Vellum::Ads::Sdk::BidRequest& request, std::function<void(const std::string& bid)> onSuccess,
                 std::function<void(const Vellum::Ads::Sdk::ErrorInfo& error)> onFailure) override;

private:
    const std::shared_ptr<StandInAdNetwork> network_;
    std::mutex mutex_;
    std::string appId_;  // guarded by mutex_
};

}  // namespace platform::ads
