/*
 * Translates framework events into the social network SDK's names and logs them once that SDK has
 * started. Activate moves the state from Idle to Activating and the SDK's callback moves it to
 * Activated; DoAfterActivated holds actions back until then. SendEvent does its renaming and
 * conversion at once and defers only the final call, so it keeps no reference to the caller's key
 * or values. The settings checks at the end stand apart from this path and need no started
 * service.
 */
#include "vellum/analytics/services/FacebookAnalytics.h"

#include <map>
#include <optional>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"
#include "vellum/analytics/services/ActivationWait.h"
#include "vellum/analytics/services/AnalyticsServices.h"
#include "vellum/consent/region/SensitiveResion.h"

namespace Vellum::Analytics {

namespace {
std::shared_ptr<FacebookAnalytics>& Slot() {
    static std::shared_ptr<FacebookAnalytics> instance;
    return instance;
}

const std::map<std::string, std::string, std::less<>>& EventNames() {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"stage_first_end", "fb_mobile_level_achieved"},
        {"post_rate_score", "fb_mobile_rate"},
        {"unlock_achievement", "fb_mobile_achievement_unlocked"},
        {"tutorial_complete", "fb_mobile_tutorial_completion"}};
    return names;
}

// Two names share fb_content_id, so an event carrying both would keep only the later value.
const std::map<std::string, std::string, std::less<>>& ParameterNames() {
    static const std::map<std::string, std::string, std::less<>> names = {{"level_name", "fb_level"},
                                                                          {"skin_id", "fb_content_id"},
                                                                          {"achievement_id", "fb_content_id"},
                                                                          {"success", "fb_success"}};
    return names;
}

constexpr std::string_view SummedParameter = "score";
}  // namespace

FacebookAnalytics& FacebookAnalytics::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // make_shared cannot reach the private constructor, and weak_from_this needs a shared_ptr
        // as owner.
        slot = std::shared_ptr<FacebookAnalytics>(new FacebookAnalytics());
        static const engine::ProcessReset reset("FacebookAnalytics", [] { ResetForTesting(); });
    }
    return *slot;
}

void FacebookAnalytics::ResetForTesting() { Slot().reset(); }

void FacebookAnalytics::Activate(bool) {
    auto sdk = Sdk::SocialSdk::Current();
    if (sdk->IsInitialized()) return;
    ActiveState expected = ActiveState::Idle;
    // Only the call that finds Idle goes on; a repeated call during the start returns here.
    if (!state.compare_exchange_strong(expected, ActiveState::Activating)) return;
    // The options go in before InitializeAsync, so the SDK starts with them already set.
    if (Consent::SensitiveResion::IsInCCPA()) sdk->SetDataProcessingOptions({"LDU"}, 0, 0);
    else sdk->SetDataProcessingOptions({}, 0, 0);
    std::weak_ptr<FacebookAnalytics> weak = weak_from_this();
    sdk->InitializeAsync([weak] {
        auto self = weak.lock();
        if (!self) return;
        // The app is activated before the state changes, so waiting events are logged after it.
        Sdk::SocialSdk::Current()->ActivateApp();
        self->state = ActiveState::Activated;
    });
}

void FacebookAnalytics::DoAfterActivated(std::function<void()> action) {
    if (!action) return;
    std::weak_ptr<FacebookAnalytics> weak = weak_from_this();
    // The condition is tied to this instance: once it is reset, a newer instance's activation does
    // not release the old actions.
    ActivationWait::Until([weak] { auto self = weak.lock(); return self && self->IsActivated(); }, std::move(action));
}

std::string FacebookAnalytics::ServiceEventName(const std::string& eventName) {
    auto it = EventNames().find(eventName);
    return it == EventNames().end() ? eventName : it->second;
}

std::string FacebookAnalytics::ServiceParameterName(const std::string& parameterName) {
    auto it = ParameterNames().find(parameterName);
    return it == ParameterNames().end() ? parameterName : it->second;
}

// Values pair with names by position. Fewer values than names is allowed and leaves the trailing
// names out; more would index past the names, so it throws.
void FacebookAnalytics::SendEvent(const IEventKey& eventKey, const EventValues& parameters) {
    const auto& names = eventKey.ParameterNames();
    if (parameters.size() > names.size())
        throw std::out_of_range("FacebookAnalytics.SendEvent: " + eventKey.EventName() + " has more values than names");
    const std::string eventName = ServiceEventName(eventKey.EventName());
    std::map<std::string, Sdk::TypedValue> params;
    std::optional<float> valueToSum;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        EventValue value = parameters[i];
        // Booleans become 1 or 0: "success" with true is logged as fb_success = 1.
        if (auto* truth = std::get_if<bool>(&value)) value = static_cast<std::int32_t>(*truth ? 1 : 0);
        params[ServiceParameterName(names[i])] = value;
        // Compares the framework's own name, before renaming. An int32 score of 250 gives the sum
        // 250.0 and is also kept as a parameter.
        if (names[i] == SummedParameter) {
            if (auto* i32 = std::get_if<std::int32_t>(&value)) valueToSum = static_cast<float>(*i32);
            else if (auto* f = std::get_if<float>(&value)) valueToSum = *f;
            else if (auto* i64 = std::get_if<std::int64_t>(&value)) valueToSum = static_cast<float>(*i64);
        }
    }
    // Tested on the renamed event, so "post_rate_score" gets here too. Because of this entry a
    // rate event is never sent without parameters.
    if (eventName == "fb_mobile_rate") params["fb_max_rating_value"] = std::int32_t{5};
    DoAfterActivated([eventName, valueToSum, params = std::move(params)] {
        if (params.empty()) Sdk::SocialSdk::Current()->LogAppEvent(eventName, std::nullopt, std::nullopt);
        else Sdk::SocialSdk::Current()->LogAppEvent(eventName, valueToSum, params);
    });
}

bool FacebookAnalytics::IsValidFacebookSettings(const std::vector<std::string>& appIds, const std::string& clientToken) {
    if (appIds.size() > 1) {
        engine::Log::Error("FacebookSettings.AppIds must be single.");
        return false;
    }
    // The result is dropped because it is true in every case. An empty list is checked as an empty
    // id and logged as such.
    IsValidFacebookAppSettings(appIds.empty() ? std::string() : appIds.front(), clientToken);
    return true;
}

bool FacebookAnalytics::IsValidFacebookAppSettings(const std::string& id, const std::string& token) {
    const bool demo = AnalyticsServices::IsDemoBundleId();
    // At most one line for the id and one for the token, as each chain stops at its first match.
    // The demo package may use the demo values.
    if (id.empty()) engine::Log::Error("FacebookSettings.AppId must NOT be empty.");
    else if (id == "0") engine::Log::Error("FacebookSettings.AppId must NOT be 0.");
    else if (!demo && id == DemoAppId) engine::Log::Error("FacebookSettings.AppId must not to be Demo's ID in Release Build.");
    if (token.empty()) engine::Log::Error("FacebookSettings.ClientToken must NOT be empty.");
    else if (!demo && token == DemoClientToken)
        engine::Log::Error("FacebookSettings.ClientToken must not to be Demo's token in Release Build.");
    return true;
}

}  // namespace Vellum::Analytics
