#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/StandInDef.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"

namespace platform::analytics {

/// The desktop's social app-event service: initialises on its own thread, then records the app's
/// activation and the app events that pass the service's rules as "social" items.
class DesktopSocial : public Vellum::Analytics::Sdk::ISocialSdk {
public:
    using Def = StandInDef;
    explicit DesktopSocial(Def def);
    ~DesktopSocial() override = default;

    bool IsInitialized() override { return initialized.load(); }
    void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override;
    /// A failed start never calls onInitialized, as the real service's never completes.
    void InitializeAsync(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const std::optional<std::map<std::string, Vellum::Analytics::Sdk::TypedValue>>& params) override;

private:
    Def def;
    ServiceRecorder recorder;
    std::atomic<bool> initialized{false};
    ServiceThread thread;  // last: stopped first
};

}  // namespace platform::analytics
