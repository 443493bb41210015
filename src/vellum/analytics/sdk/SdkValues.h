#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// What the framework hands to the outside analytics services. The services' own SDKs are not on
// this machine; src/platform implements these interfaces (desktop recorders and test fakes).
namespace Vellum::Analytics::Sdk {

/// A parameter value with its own type, as the social and engine services take it.
using TypedValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
/// A parameter value in one of the three kinds the analytics service distinguishes.
using ServiceValue = std::variant<std::int64_t, double, std::string>;

/// One named parameter; lists of them keep the order the framework gave.
template <class Value>
struct NamedValue {
    std::string name;
    Value value;
    bool operator==(const NamedValue&) const = default;
};
using TypedParams = std::vector<NamedValue<TypedValue>>;
using ServiceParams = std::vector<NamedValue<ServiceValue>>;
using TextParams = std::vector<NamedValue<std::string>>;

/// The install attribution the attribution service reports.
struct Attribution {
    std::string network;
    std::string campaign;
    std::optional<double> costAmount;
    std::string costCurrency;
};

/// One paid ad impression as the attribution service takes it.
struct AttributionAdRevenue {
    std::string source;  ///< "applovin_max_sdk", "ironsource_sdk", "admob_sdk"
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string unitId;
    std::string placementId;
};

/// How the attribution service is configured when it starts.
struct AttributionConfig {
    std::string appToken;
    bool sandbox = false;  ///< production unless a debug build
    int eventDeduplicationIdsMaxSize = 100;
    std::string logLevel = "suppress";  ///< "info" in debug builds
    bool costDataInAttribution = true;
    bool sendInBackground = true;
    bool deferredDeeplinkOpening = true;
    /// Called with every attribution the service learns (the first one and each later change),
    /// on a thread of the service's own.
    std::function<void(const Attribution&)> attributionChanged;
};

/// The outcome of the analytics service's dependency check.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
/// The status's name as logs show it ("Available", "UnavailableMissing", ...).
const char* ToString(DependencyStatus status);

/// The state of an asynchronous service task when it completes.
enum class TaskStatus { RanToCompletion, Canceled, Faulted };
const char* ToString(TaskStatus status);

/// The outcome of asking for the installation token.
struct TokenResult {
    TaskStatus status = TaskStatus::RanToCompletion;
    std::string token;  ///< a secret of the installation: never logged
};

}  // namespace Vellum::Analytics::Sdk
