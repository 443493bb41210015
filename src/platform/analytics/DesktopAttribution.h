#pragma once
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/StandInDef.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"

namespace platform::analytics {

/// The desktop's attribution service: starts on its own thread once initialised with a valid app
/// token, then answers the install's attribution (organic unless the def names a network) and an
/// attribution id, and records what it would transmit as "attribution" items. Events and revenue
/// given before the start are sent when it completes, dropped when it fails.
class DesktopAttribution : public Vellum::Analytics::Sdk::IAttributionSdk {
public:
    /// Everything a test or the app's settings can choose.
    struct Def : StandInDef {
        /// The attribution the service learns; organic by default.
        Vellum::Analytics::Sdk::Attribution attribution{"Organic", "", std::nullopt, ""};
        /// The device's attribution id; empty: 32 hexadecimal digits drawn once.
        std::string attributionId;
        RandomSource random;  ///< empty: SystemRandom()
    };
    explicit DesktopAttribution(Def def);
    ~DesktopAttribution() override = default;

    void Initialize(const Vellum::Analytics::Sdk::AttributionConfig& config) override;
    void SetEnabled(bool enabled) override;
    void SetMeasurementConsent(bool granted) override;
    void OnPause() override {}
    void OnResume() override {}
    void GetAttributionIdAsync(std::function<void(std::string id)> done) override;
    void GetAttributionAsync(std::function<void(std::optional<Vellum::Analytics::Sdk::Attribution>)> done) override;
    void TrackEvent(const std::string& token, const Vellum::Analytics::Sdk::TextParams& callbackParams,
                    const Vellum::Analytics::Sdk::TextParams& partnerParams) override;
    void TrackAdRevenue(const Vellum::Analytics::Sdk::AttributionAdRevenue& revenue) override;

private:
    enum class State {
        Idle,
        Starting,
        Started,
        Failed
    };
    void OnStarted(bool succeeded);
    // Runs `send` once started (now if it is), never if the start failed or the service is off.
    void WhenStarted(std::function<void()> send);

    Def def;
    ServiceRecorder recorder;
    std::mutex mutex;
    State state = State::Idle;                         // guarded by mutex
    bool enabled = true;                               // guarded by mutex
    Vellum::Analytics::Sdk::AttributionConfig config;  // guarded by mutex
    std::vector<std::function<void()>> waiting;        // guarded by mutex: work held until started
    ServiceThread thread;                              // last: stopped first
};

}  // namespace platform::analytics
