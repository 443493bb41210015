#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "platform/ads/StandInAdNetwork.h"
#include "vellum/ads/sdk/AdSdks.h"

namespace platform::ads {

class FullScreenAdView;

/// One loaded app-open ad of the stand-in: shown once with the engine-drawn app-open view; its
/// callbacks arrive on the network's callback threads, its revenue in micros of the service's
/// own currency.
class StandInAppOpenAd : public Vellum::Ads::Sdk::IAppOpenAd, public std::enable_shared_from_this<StandInAppOpenAd> {
public:
    static constexpr int DisplayFailedCode = 2;
    StandInAppOpenAd(std::weak_ptr<StandInAdNetwork> network, std::string unit, NetworkPrice source,
                     std::uint64_t creative);

    void SetCallbacks(Vellum::Ads::Sdk::AppOpenAdCallbacks callbacks) override;
    void Show() override;
    void Destroy() override;

    /// The view while it shows (main thread), else null.
    FullScreenAdView* View() const;

private:
    void Present(std::uint64_t ticket);
    Vellum::Ads::Sdk::AppOpenAdCallbacks Callbacks() const;

    const std::weak_ptr<StandInAdNetwork> network_;
    const std::string unit_;
    const NetworkPrice source_;
    const std::uint64_t creative_;
    mutable std::mutex mutex_;
    Vellum::Ads::Sdk::AppOpenAdCallbacks callbacks_;  // guarded by mutex_
    bool shown_ = false;                              // guarded by mutex_
    bool destroyed_ = false;                          // guarded by mutex_
    engine::Ref<FullScreenAdView> view_;              // main thread
};

/// The desktop's app-open service: loads answer after a latency with an ad, a no-fill or a
/// network error when offline, on a callback thread.
class StandInAppOpenSdk : public Vellum::Ads::Sdk::IAppOpenSdk {
public:
    static constexpr int InvalidRequestCode = 1;
    static constexpr int NetworkErrorCode = 2;
    static constexpr int NoFillCode = 3;

    explicit StandInAppOpenSdk(std::shared_ptr<StandInAdNetwork> network);

    void Load(const std::string& unit,
              std::function<void(std::shared_ptr<Vellum::Ads::Sdk::IAppOpenAd> ad,
                                 std::optional<Vellum::Ads::Sdk::ErrorInfo> error)>
                  done) override;

private:
    const std::shared_ptr<StandInAdNetwork> network_;
};

}  // namespace platform::ads
