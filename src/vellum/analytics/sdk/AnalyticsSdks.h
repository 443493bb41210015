#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vellum/analytics/sdk/SdkValues.h"
#include "vellum/common/PlatformService.h"

// The outside analytics services, as the framework's wrappers use them. Completions ("...Async",
// callbacks) may arrive on a thread of the service's own, as the real services' do; the wrappers
// move that work to the main thread. Each slot answers with a silent null service until the app or a
// test installs an implementation.
namespace Vellum::Analytics::Sdk {

/// The attribution service: install attribution, its own event tokens and ad revenue.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    /// Configures and starts the service; nothing is sent before it.
    virtual void Initialize(const AttributionConfig& config) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetMeasurementConsent(bool granted) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    /// Answers the device's attribution id once the service knows it.
    virtual void GetAttributionIdAsync(std::function<void(std::string id)> done) = 0;
    /// Answers the current attribution, or none while the service has not learned one yet.
    virtual void GetAttributionAsync(std::function<void(std::optional<Attribution>)> done) = 0;
    /// One tracked event: its token and the parameters, added both as callback and partner parameters.
    virtual void TrackEvent(const std::string& token, const TextParams& callbackParams,
                            const TextParams& partnerParams) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;
};

/// The analytics service with its crash reporter and installation tokens.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    /// Checks (and where it can, fixes) what the service needs; the service takes nothing before.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetCrashCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const ServiceParams& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    /// The user id of the analytics service and of the crash reporter.
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetCrashUserId(const std::string& userId) = 0;
    virtual void GetInstallationTokenAsync(bool forceRefresh, std::function<void(TokenResult)> done) = 0;
};

/// The social network's app-event service.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) = 0;
    /// Starts the service; onInitialized runs once it has.
    virtual void InitializeAsync(std::function<void()> onInitialized) = 0;
    /// Reports that the app was activated (opened).
    virtual void ActivateApp() = 0;
    /// One app event; with neither a value to sum nor parameters it is logged by name alone.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const std::optional<std::map<std::string, TypedValue>>& params) = 0;
};

/// The engine's own analytics service: custom events by name, optionally with typed values.
class IEngineAnalytics {
public:
    virtual ~IEngineAnalytics() = default;
    virtual void CustomEvent(const std::string& name) = 0;
    virtual void CustomEvent(const std::string& name, const std::map<std::string, TypedValue>& values) = 0;
};

/// The ad mediation SDK's event tracking.
class IMediationEventSdk {
public:
    virtual ~IMediationEventSdk() = default;
    virtual bool IsInitialized() = 0;
    /// Subscribes to the SDK's initialized notification (success flag); may fire on any thread.
    virtual void OnInitialized(std::function<void(bool success)> handler) = 0;
    virtual void TrackEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
};

/// What answers while no service is installed: they start at once and drop what they are given.
class NoAttributionSdk : public IAttributionSdk {
public:
    void Initialize(const AttributionConfig&) override {}
    void SetEnabled(bool) override {}
    void SetMeasurementConsent(bool) override {}
    void OnPause() override {}
    void OnResume() override {}
    void GetAttributionIdAsync(std::function<void(std::string)>) override {}
    void GetAttributionAsync(std::function<void(std::optional<Attribution>)> done) override;
    void TrackEvent(const std::string&, const TextParams&, const TextParams&) override {}
    void TrackAdRevenue(const AttributionAdRevenue&) override {}
};
class NoAnalyticsSdk : public IAnalyticsSdk {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetCrashCollectionEnabled(bool) override {}
    void LogEvent(const std::string&, const ServiceParams&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetCrashUserId(const std::string&) override {}
    void GetInstallationTokenAsync(bool, std::function<void(TokenResult)> done) override;
};
class NoSocialSdk : public ISocialSdk {
public:
    bool IsInitialized() override { return initialized; }
    void SetDataProcessingOptions(const std::vector<std::string>&, int, int) override {}
    void InitializeAsync(std::function<void()> onInitialized) override;
    void ActivateApp() override {}
    void LogAppEvent(const std::string&, std::optional<float>,
                     const std::optional<std::map<std::string, TypedValue>>&) override {}

private:
    bool initialized = false;
};
class NoEngineAnalytics : public IEngineAnalytics {
public:
    void CustomEvent(const std::string&) override {}
    void CustomEvent(const std::string&, const std::map<std::string, TypedValue>&) override {}
};
class NoMediationEventSdk : public IMediationEventSdk {
public:
    bool IsInitialized() override { return false; }
    void OnInitialized(std::function<void(bool)>) override {}
    void TrackEvent(const std::string&, const std::map<std::string, std::string>&) override {}
};

using AttributionSdk = PlatformService<IAttributionSdk, NoAttributionSdk>;
using AnalyticsSdk = PlatformService<IAnalyticsSdk, NoAnalyticsSdk>;
using SocialSdk = PlatformService<ISocialSdk, NoSocialSdk>;
using EngineAnalytics = PlatformService<IEngineAnalytics, NoEngineAnalytics>;
using MediationEventSdk = PlatformService<IMediationEventSdk, NoMediationEventSdk>;

}  // namespace Vellum::Analytics::Sdk
