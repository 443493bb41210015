#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "vellum/ads/values/AdRevenue.h"
#include "vellum/ads/values/AdTypes.h"
#include "vellum/analytics/keys/IEventKey.h"

namespace Vellum::Analytics {

/// The framework's side of the attribution service: its start (attribution, attribution id,
/// installer), events by the tokens of AdjustEventManager, and ad revenue. Main thread.
class AdjustAnalytics : public std::enable_shared_from_this<AdjustAnalytics> {
public:
    static AdjustAnalytics& Instance();
    static void ResetForTesting();

    /// Starts the service once; an empty token is refused with an error line.
    void Activate(bool active, const std::string& appToken);
    bool IsActivated() const { return activated.load(); }
    /// Runs action now when activated, otherwise once it is (without limit).
    void DoAfterActivated(std::function<void()> action);

    /// Tracks the event under its token; an event without a token is dropped. Throws
    /// std::invalid_argument for a repeated parameter name.
    void SendEvent(const IEventKey& eventKey, const EventValues& parameters);
    /// Tracks the revenue with the source of the mediation; unsupported mediations are logged.
    void SendAdRevenueEvent(const Ads::AdRevenue& revenue, Ads::AdMediationType mediation);
    /// Disables the service once it was activated.
    void DeactivateAdjust();

private:
    AdjustAnalytics() = default;
    void RegisterInstaller();
    std::atomic<bool> activated{false};
};

}  // namespace Vellum::Analytics
