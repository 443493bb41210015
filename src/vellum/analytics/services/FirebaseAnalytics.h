#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "vellum/ads/values/AdRevenue.h"
#include "vellum/ads/values/AdTypes.h"
#include "vellum/analytics/keys/IEventKey.h"
#include "vellum/common/ActiveState.h"
#include "vellum/common/Event.h"

namespace Vellum::Analytics {

/// The framework's side of the analytics service and its crash reporter: starting it, events,
/// user properties, ad revenue and the installation token. Work given before the service is
/// usable waits for it and then runs on the thread that gave it. Main thread.
class FirebaseAnalytics : public std::enable_shared_from_this<FirebaseAnalytics> {
public:
    static FirebaseAnalytics& Instance();
    static void ResetForTesting();

    /// Starts the service once (Idle only); with active false it starts with collection off.
    void Activate(bool active);
    ActiveState State() const { return state.load(); }
    bool IsActivated() const { return state.load() == ActiveState::Activated; }

    /// Runs action now when activated, otherwise once it is, posted to the caller's context.
    void DoAfterActivated(std::function<void()> action);
    /// action(true) now when activated; otherwise action(whether it became activated) after at
    /// most timeoutSeconds of game time, posted to the caller's context.
    void DoAfterActivated(std::function<void(bool)> action, float timeoutSeconds);

    /// Converts the values by the key's declared types (bool as 1/0, numbers as 64-bit integers
    /// or doubles, the rest as text) and logs the event once activated. Throws
    /// std::invalid_argument for a value that does not fit its declared numeric or bool type.
    void SendEvent(const IEventKey& eventKey, const EventValues& parameters);

    /// An empty id is refused with an error line.
    void SetUserId(const std::string& userId);
    void SetUserProperty(const std::string& property, const std::string& value);
    /// Written once per installation (the stored flag "adjust_id").
    void SetUserPropertyOfAdjustId(const std::string& id);
    void SetUserPropertyOfAttribution(const std::string& adNetwork, const std::string& campaign);
    void SetUserPropertyOfFirstInstallVersion(const std::string& version);
    void SetUserPropertyOfFirstInstallTime(const std::string& time);

    /// "ad_impression" with the platform name of the mediation; unsupported mediations are logged.
    void SendAdRevenueEvent(const Ads::AdRevenue& revenue, Ads::AdMediationType mediation);

    /// The installation token, 10 s of real time after the service is usable: done(true, token)
    /// or done(false, why), on the main thread. The token is never logged.
    void GetToken(std::function<void(bool, std::string)> done, bool forceRefresh);

    /// Raised on the main thread when the service became usable (the remote-config fetch for the
    /// A/B tests starts from here).
    Event<> OnActivated;

private:
    FirebaseAnalytics() = default;
    std::atomic<ActiveState> state{ActiveState::Idle};
};

}  // namespace Vellum::Analytics
