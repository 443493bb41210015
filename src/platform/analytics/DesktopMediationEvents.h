#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/StandInDef.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"

namespace platform::analytics {

/// The desktop's mediation SDK event tracking: the SDK starts by itself on its own thread when
/// made (the ads start it with the app), tells its initialized listeners on that thread, then
/// records the events that pass its rules as "mediation" items.
class DesktopMediationEvents : public Vellum::Analytics::Sdk::IMediationEventSdk {
public:
    using Def = StandInDef;
    explicit DesktopMediationEvents(Def def);
    ~DesktopMediationEvents() override = default;

    bool IsInitialized() override { return initialized.load(); }
    /// A handler added after the start completed is told its outcome at once, on the SDK's thread.
    void OnInitialized(std::function<void(bool success)> handler) override;
    /// Dropped with a warning before the SDK is initialised: the framework queues until then.
    void TrackEvent(const std::string& name, const std::map<std::string, std::string>& params) override;

private:
    Def def;
    ServiceRecorder recorder;
    std::atomic<bool> initialized{false};
    std::mutex mutex;
    std::optional<bool> outcome;                      // guarded by mutex
    std::vector<std::function<void(bool)>> handlers;  // guarded by mutex
    ServiceThread thread;                             // last: stopped first
};

}  // namespace platform::analytics
