#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vellum/analytics/sdk/AnalyticsSdks.h"

namespace vellum_test {

/// A scripted analytics service: the test answers the dependency check when it likes and reads
/// what was logged.
class FakeAnalyticsSdk : public Vellum::Analytics::Sdk::IAnalyticsSdk {
public:
    using Status = Vellum::Analytics::Sdk::DependencyStatus;
    void CheckAndFixDependenciesAsync(std::function<void(Status)> done) override { pendingCheck = std::move(done); }
    /// Answers the dependency check the wrapper is waiting for.
    void AnswerCheck(Status status) {
        if (auto done = std::exchange(pendingCheck, nullptr)) done(status);
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetCrashCollectionEnabled(bool) override {}
    void LogEvent(const std::string& name, const Vellum::Analytics::Sdk::ServiceParams& params) override {
        events.push_back({name, params});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override { properties.push_back({name, value}); }
    void SetUserId(const std::string&) override {}
    void SetCrashUserId(const std::string&) override {}
    void GetInstallationTokenAsync(bool, std::function<void(Vellum::Analytics::Sdk::TokenResult)> done) override {
        done({Vellum::Analytics::Sdk::TaskStatus::RanToCompletion, "secret"});
    }

    struct Logged {
        std::string name;
        Vellum::Analytics::Sdk::ServiceParams params;
    };
    std::vector<Logged> events;
    std::vector<std::pair<std::string, std::string>> properties;
    std::function<void(Status)> pendingCheck;
};

/// A social service that starts at once and keeps every app event.
class FakeSocialSdk : public Vellum::Analytics::Sdk::ISocialSdk {
public:
    bool IsInitialized() override { return initialized; }
    void SetDataProcessingOptions(const std::vector<std::string>&, int, int) override {}
    void InitializeAsync(std::function<void()> onInitialized) override {
        initialized = true;
        onInitialized();
    }
    void ActivateApp() override {}
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const std::optional<std::map<std::string, Vellum::Analytics::Sdk::TypedValue>>& params) override {
        events.push_back({name, valueToSum, params});
    }
    struct Logged {
        std::string name;
        std::optional<float> valueToSum;
        std::optional<std::map<std::string, Vellum::Analytics::Sdk::TypedValue>> params;
    };
    std::vector<Logged> events;
    bool initialized = false;
};

/// Installs a fake in its slot for the scope, and the stand-in back after.
template <class Slot, class Fake>
struct Installed {
    std::shared_ptr<Fake> fake = std::make_shared<Fake>();
    Installed() { Slot::Install(fake); }
    ~Installed() { Slot::Install(nullptr); }
    Fake* operator->() { return fake.get(); }
};

}  // namespace vellum_test
