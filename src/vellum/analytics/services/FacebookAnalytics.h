#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vellum/analytics/keys/IEventKey.h"
#include "vellum/common/ActiveState.h"

namespace Vellum::Analytics {

/// The framework's side of the social network's app-event service: its start (with the
/// data-processing options of the CCPA region), events renamed into the service's vocabulary,
/// and the project checks of its settings. Main thread.
class FacebookAnalytics : public std::enable_shared_from_this<FacebookAnalytics> {
public:
    static constexpr const char* DemoAppId = "1000000000000001";
    static constexpr const char* DemoClientToken = "0123456789abcdef0123456789abcdef";

    static FacebookAnalytics& Instance();
    static void ResetForTesting();

    /// Starts the service once.
    void Activate(bool active);
    ActiveState State() const { return state.load(); }
    bool IsActivated() const { return state.load() == ActiveState::Activated; }
    void DoAfterActivated(std::function<void()> action);

    /// Renames the event and its parameters, sums "score", adds the rating scale to rates, and
    /// logs it once activated.
    void SendEvent(const IEventKey& eventKey, const EventValues& parameters);

    /// The service's event name for a framework event name (unchanged when not renamed).
    static std::string ServiceEventName(const std::string& eventName);
    /// The service's parameter name for a framework parameter name.
    static std::string ServiceParameterName(const std::string& parameterName);

    /// More than one app id is refused; otherwise the id and token are checked (logged only).
    static bool IsValidFacebookSettings(const std::vector<std::string>& appIds, const std::string& clientToken);
    /// Logs what is wrong with the id and token; true all the same.
    static bool IsValidFacebookAppSettings(const std::string& id, const std::string& token);

private:
    FacebookAnalytics() = default;
    std::atomic<ActiveState> state{ActiveState::Idle};
};

}  // namespace Vellum::Analytics
