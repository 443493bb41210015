#pragma once
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/analytics/ServiceNames.h"
#include "platform/analytics/StandInDef.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"

namespace platform::analytics {

/// The desktop's analytics service with its crash reporter: the dependency check completes on the
/// service's own thread; events, user properties and user ids that pass the service's rules are
/// recorded as "analytics" items; installation tokens are made up and never recorded.
class DesktopAnalytics : public Vellum::Analytics::Sdk::IAnalyticsSdk {
public:
    /// Everything a test can script.
    struct Def : StandInDef {
        /// What the dependency check answers when the start fails.
        Vellum::Analytics::Sdk::DependencyStatus failStatus =
            Vellum::Analytics::Sdk::DependencyStatus::UnavailableMissing;
        /// When set, every token request ends so (Canceled, Faulted) instead of with a token.
        std::optional<Vellum::Analytics::Sdk::TaskStatus> tokenFailure;
        RandomSource random;  ///< empty: SystemRandom()
    };
    explicit DesktopAnalytics(Def def);
    /// Drops completions not yet delivered.
    ~DesktopAnalytics() override = default;

    void CheckAndFixDependenciesAsync(std::function<void(Vellum::Analytics::Sdk::DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetCrashCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const Vellum::Analytics::Sdk::ServiceParams& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void SetCrashUserId(const std::string& userId) override;
    void GetInstallationTokenAsync(bool forceRefresh,
                                   std::function<void(Vellum::Analytics::Sdk::TokenResult)> done) override;

private:
    // Whether the service takes an item now; logs why not. `crash`: the crash reporter's switch.
    bool Takes(const std::string& what, bool crash);

    Def def;
    ServiceRecorder recorder;
    std::mutex mutex;
    bool checking = false;        // guarded by mutex
    bool available = false;       // guarded by mutex
    bool collection = true;       // guarded by mutex
    bool crashCollection = true;  // guarded by mutex
    std::string token;            // guarded by mutex; a secret: never logged nor recorded
    ServiceThread thread;         // last: stopped first, before what its work touches goes
};

}  // namespace platform::analytics
