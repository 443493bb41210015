/*
 * Names the status values and supplies the answers of the null services. Those answers come inside
 * the call, on the caller's own thread, before the method returns, and an empty callback is
 * skipped.
 */
#include "vellum/analytics/sdk/AnalyticsSdks.h"

#include <utility>

namespace Vellum::Analytics::Sdk {

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

const char* ToString(TaskStatus status) {
    switch (status) {
        case TaskStatus::RanToCompletion: return "RanToCompletion";
        case TaskStatus::Canceled: return "Canceled";
        case TaskStatus::Faulted: return "Faulted";
    }
    return "Faulted";
}

// With no service installed nothing is learned, but nothing waits for ever either.
void NoAttributionSdk::GetAttributionAsync(std::function<void(std::optional<Attribution>)> done) {
    if (done) done(std::nullopt);
}

void NoAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Reports success so that start-up code depending on this check can go on without a service.
    if (done) done(DependencyStatus::Available);
}

void NoAnalyticsSdk::GetInstallationTokenAsync(bool, std::function<void(TokenResult)> done) {
    // Faulted tells the caller that the empty token is not a result.
    if (done) done(TokenResult{TaskStatus::Faulted, {}});
}

void NoSocialSdk::InitializeAsync(std::function<void()> onInitialized) {
    // Set before the callback, so code in it that asks IsInitialized already gets true. A repeated
    // call simply runs its callback again.
    initialized = true;
    if (onInitialized) onInitialized();
}

}  // namespace Vellum::Analytics::Sdk
