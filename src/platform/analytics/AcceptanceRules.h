#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/RecordItem.h"
#include "vellum/analytics/sdk/SdkValues.h"

// The rules each outside service applies to what it is given before it transmits anything. A real
// service drops what breaks them with a line in its own log; the stand-ins do the same, so a name
// the framework lets through but the service would not shows up as a warning, not as a record.
namespace platform::analytics::rules {

/// One item screened: whether it goes at all, the parameters that go with it, and each broken rule.
struct Screened {
    bool accepted = true;
    TypedParams params;
    std::vector<std::string> problems;
};

/// Characters counted as a person reads them: UTF-8 code points (a broken byte counts as one).
std::size_t CharacterCount(std::string_view text);

/// The analytics service. Names of events and parameters: 1 to 40 letters, digits and "_",
/// starting with a letter, none of the prefixes the service keeps for itself; at most 25
/// parameters (more drops the event); a string value of at most 100 characters (a longer one
/// drops that parameter).
Screened AnalyticsEvent(std::string_view name, const TypedParams& params);
/// User properties: a name as above but of at most 24 characters, a value of at most 36.
std::vector<std::string> AnalyticsUserProperty(std::string_view name, std::string_view value);

/// The social network's app events. Names of events and parameters: 1 to 40 of letters, digits,
/// "_", "-" and space, not starting with "-" or space; at most 25 parameters (more drops the
/// event); a string value of at most 100 characters (a longer one drops that parameter).
Screened SocialEvent(std::string_view name, const TypedParams& params);

/// The engine's analytics. An event name of 1 to 100 characters; at most 10 parameters, whose
/// names and string values together take at most 500 bytes (more drops the event).
Screened EngineEvent(std::string_view name, const TypedParams& params);

/// The mediation SDK's event tracking. An event name of 1 to 50 letters, digits and "_";
/// parameter names non-empty and values of at most 256 characters (others dropped alone); at most
/// 20 parameters (more drops the event).
Screened MediationEvent(std::string_view name, const TypedParams& params);

/// The attribution service's app token: 12 letters and digits, else the service never starts.
std::vector<std::string> AttributionAppToken(std::string_view token);
/// A tracked event: a token of 6 letters and digits (else dropped); callback and partner
/// parameters with an empty name or value are dropped alone.
Screened AttributionEvent(std::string_view token, const TypedParams& params);
/// A paid impression: a source, a finite revenue of at least 0 and a currency of three capital
/// letters, else dropped.
std::vector<std::string> AttributionAdRevenue(const Vellum::Analytics::Sdk::AttributionAdRevenue& revenue);

}  // namespace platform::analytics::rules
