/*
 * Converts framework events, user properties and ad revenue into the Firebase SDK's form and
 * delivers them once the SDK is usable. Activate checks the dependencies, then returns to the
 * caller's context to set the collection switches and mark the state Activated. The senders
 * prepare their data first and pass the last step to DoAfterActivated, which runs it at once or
 * waits for that state. Fetching an installation token goes through the same gate, followed by a
 * delay and two asynchronous steps of its own.
 */
#include "vellum/analytics/services/FirebaseAnalytics.h"

#include <utility>
#include <variant>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"
#include "vellum/analytics/services/ActivationWait.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/BehaviourExtensions.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/storages/LocalPrefs.h"

namespace Vellum::Analytics {

namespace {
std::shared_ptr<FirebaseAnalytics>& Slot() {
    static std::shared_ptr<FirebaseAnalytics> instance;
    return instance;
}

constexpr const char* AdjustIdFlag = "adjust_id";

// Fits a value to the type its key declares. Whole numbers go out as int64, fractions as double
// and booleans as 1 or 0, so int32 7 becomes int64 7 and float 1.5 becomes double 1.5. Widths may
// differ within a family, but an int given for a declared Float throws instead of being converted.
Sdk::ServiceValue Convert(ParameterType declared, const EventValue& value, const std::string& name) {
    const ParameterType actual = TypeOf(value);
    auto mismatch = [&] {
        return std::invalid_argument("FirebaseAnalytics.SendEvent: " + name + " is declared " + ToString(declared) +
                                     " but holds " + ToString(actual));
    };
    switch (declared) {
        case ParameterType::Int32:
        case ParameterType::Int64:
            if (actual == ParameterType::Int32) return static_cast<std::int64_t>(std::get<std::int32_t>(value));
            if (actual == ParameterType::Int64) return std::get<std::int64_t>(value);
            throw mismatch();
        case ParameterType::Float:
        case ParameterType::Double:
            if (actual == ParameterType::Float) return static_cast<double>(std::get<float>(value));
            if (actual == ParameterType::Double) return std::get<double>(value);
            throw mismatch();
        case ParameterType::Bool:
            if (actual == ParameterType::Bool) return static_cast<std::int64_t>(std::get<bool>(value) ? 1 : 0);
            throw mismatch();
        // Text accepts a value of any type, so a number given for a String parameter is sent as
        // its text.
        case ParameterType::String:
        case ParameterType::Other: break;
    }
    return ToText(value);
}
}  // namespace

FirebaseAnalytics& FirebaseAnalytics::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::shared_ptr<FirebaseAnalytics>(new FirebaseAnalytics());
        static const engine::ProcessReset reset("FirebaseAnalytics", [] { ResetForTesting(); });
    }
    return *slot;
}

void FirebaseAnalytics::ResetForTesting() { Slot().reset(); }

void FirebaseAnalytics::Activate(bool active) {
    ActiveState expected = ActiveState::Idle;
    // Later calls return here while the start is running or done, so their flag does not change
    // the collection switches.
    if (!state.compare_exchange_strong(expected, ActiveState::Activating)) return;
    // Captured before the asynchronous check, since its callback need not run in the caller's
    // context and Post has to lead back there.
    const CallerContext context = CallerContext::Capture();
    std::weak_ptr<FirebaseAnalytics> weak = weak_from_this();
    Sdk::AnalyticsSdk::Current()->CheckAndFixDependenciesAsync([weak, context, active](Sdk::DependencyStatus status) {
        if (status != Sdk::DependencyStatus::Available) {
            // Left Activating: what waits for the service never runs.
            engine::Log::Error(std::string("[FirebaseAnalytics] Could not resolve all Firebase dependencies: ") +
                               Sdk::ToString(status));
            return;
        }
        context.Post([weak, active] {
            auto self = weak.lock();
            if (!self) return;
            auto sdk = Sdk::AnalyticsSdk::Current();
            // A debug build ignores active: analytics collection is off and crash collection on.
            // In other builds both follow active.
            const bool debug = engine::Application::isDebugBuild();
            sdk->SetAnalyticsCollectionEnabled(debug ? false : active);
            sdk->SetCrashCollectionEnabled(debug ? true : active);
            // Set before the event fires, so a listener that calls DoAfterActivated has its action
            // run immediately.
            self->state = ActiveState::Activated;
            self->OnActivated.Invoke();
        });
    });
}

// An activated service runs the action inside this call; otherwise it is posted later to the
// context captured here. Callers must cope with both.
void FirebaseAnalytics::DoAfterActivated(std::function<void()> action) {
    if (!action) return;
    if (IsActivated()) {
        action();
        return;
    }
    const CallerContext context = CallerContext::Capture();
    std::weak_ptr<FirebaseAnalytics> weak = weak_from_this();
    ActivationWait::Until([weak] { auto self = weak.lock(); return self && self->IsActivated(); },
                          [context, action = std::move(action)] { context.Post(action); });
}

// Timed form: the action is told true when the service is already active, otherwise the result the
// wait reports, so it must check the flag before using the service.
void FirebaseAnalytics::DoAfterActivated(std::function<void(bool)> action, float timeoutSeconds) {
    if (!action) return;
    if (IsActivated()) {
        action(true);
        return;
    }
    const CallerContext context = CallerContext::Capture();
    std::weak_ptr<FirebaseAnalytics> weak = weak_from_this();
    ActivationWait::Until([weak] { auto self = weak.lock(); return self && self->IsActivated(); },
                          [context, action = std::move(action)](bool success) {
                              context.Post([action, success] { action(success); });
                          },
                          timeoutSeconds);
}

// Names, types and values are matched by index, so the key must declare a type for each name in
// use. Fewer values than names are fine. A type mismatch throws from Convert before anything is
// deferred, so no partial event is logged.
void FirebaseAnalytics::SendEvent(const IEventKey& eventKey, const EventValues& parameters) {
    const auto& names = eventKey.ParameterNames();
    const auto& types = eventKey.ParameterTypes();
    if (parameters.size() > names.size())
        throw std::out_of_range("FirebaseAnalytics.SendEvent: " + eventKey.EventName() + " has more values than names");
    // Converted now: the key may be gone by the time the service is usable.
    Sdk::ServiceParams params;
    params.reserve(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) params.push_back({names[i], Convert(types[i], parameters[i], names[i])});
    DoAfterActivated([name = eventKey.EventName(), params = std::move(params)] {
        Sdk::AnalyticsSdk::Current()->LogEvent(name, params);
    });
}

void FirebaseAnalytics::SetUserId(const std::string& userId) {
    if (userId.empty()) {
        engine::Log::Error("FirebaseAnalytics.SetUserId: User ID is null.");
        return;
    }
    // Sets the id for analytics and crash reports in one action, so both carry the same one.
    DoAfterActivated([userId] {
        auto sdk = Sdk::AnalyticsSdk::Current();
        sdk->SetUserId(userId);
        sdk->SetCrashUserId(userId);
    });
}

void FirebaseAnalytics::SetUserProperty(const std::string& property, const std::string& value) {
    DoAfterActivated([property, value] { Sdk::AnalyticsSdk::Current()->SetUserProperty(property, value); });
}

void FirebaseAnalytics::SetUserPropertyOfAdjustId(const std::string& id) {
    if (IOUtility::LocalPrefs::LoadEncryptedBool(AdjustIdFlag, false)) return;
    DoAfterActivated([id] {
        // Checked again: two answers may have waited side by side.
        if (IOUtility::LocalPrefs::LoadEncryptedBool(AdjustIdFlag, false)) return;
        Sdk::AnalyticsSdk::Current()->SetUserProperty(std::string(DefaultEventKeys::UserPropertyName::AdjustId), id);
        // Saved only after the property was set; a run that ends before activation leaves the flag
        // unset, and a later run can try again.
        IOUtility::LocalPrefs::SaveEncryptedBool(AdjustIdFlag, true);
    });
}

void FirebaseAnalytics::SetUserPropertyOfAttribution(const std::string& adNetwork, const std::string& campaign) {
    SetUserProperty(std::string(DefaultEventKeys::UserPropertyName::AdNetwork), adNetwork);
    SetUserProperty(std::string(DefaultEventKeys::UserPropertyName::Campaign), campaign);
}

void FirebaseAnalytics::SetUserPropertyOfFirstInstallVersion(const std::string& version) {
    SetUserProperty(std::string(DefaultEventKeys::UserPropertyName::FirstInstallVersion), version);
}

void FirebaseAnalytics::SetUserPropertyOfFirstInstallTime(const std::string& time) {
    SetUserProperty(std::string(DefaultEventKeys::UserPropertyName::FirstInstallTime), time);
}

void FirebaseAnalytics::SendAdRevenueEvent(const Ads::AdRevenue& revenue, Ads::AdMediationType mediation) {
    std::string platform;
    // LevelPlay revenue is "ironSource" whatever the ad type. With MAX an app-open ad is reported
    // as "AdMob" and any other type as "AppLovin".
    if (mediation == Ads::AdMediationType::IronsourceLevelplay) platform = "ironSource";
    else if (mediation == Ads::AdMediationType::ApplovinMax)
        platform = revenue.AdType() == Ads::AdType::AppOpen ? "AdMob" : "AppLovin";
    else {
        engine::Log::Error("FirebaseAnalytics.SendAdRevenueEvent: Not Supported Mediation: " + Ads::ToString(mediation));
        return;
    }
    // Built before deferring, so an exception from a revenue getter reaches the caller;
    // AnalyticsServices catches it there to keep its other reports going.
    Sdk::ServiceParams params{{"ad_platform", platform},
                              {"ad_source", revenue.AdNetwork()},
                              {"ad_unit_name", revenue.AdUnitId()},
                              {"ad_format", revenue.AdFormat()},
                              {"value", revenue.Revenue()},
                              {"currency", revenue.CurrencyCode()}};
    DoAfterActivated([params = std::move(params)] { Sdk::AnalyticsSdk::Current()->LogEvent("ad_impression", params); });
}

namespace {
// An empty callback is allowed, and the end is still logged. Otherwise the callback runs first, so
// its own log lines come before END.
void Finish(const std::function<void(bool, std::string)>& done, bool ok, std::string text) {
    if (done) done(ok, std::move(text));
    engine::Log::Info("FirebaseInstallations: GetFirebaseToken END");
}

const char* YesNo(bool value) { return value ? "True" : "False"; }

// Both SDK answers are queued for an update on the main thread before they are used, so done is
// called there and not on whichever thread the SDK answers from.
void RequestToken(std::function<void(bool, std::string)> done, bool forceRefresh) {
    engine::Log::Info("FirebaseInstallations: GetFirebaseToken START");
    Sdk::AnalyticsSdk::Current()->CheckAndFixDependenciesAsync([done, forceRefresh](Sdk::DependencyStatus status) {
        MainThreadActionContainer::AddActionOnUpdate([done, forceRefresh, status] {
            // The status is only logged: GetToken arrives here after activation, which already
            // required Available.
            engine::Log::Info(std::string("FirebaseInstallations: CheckAndFixDependenciesAsync.task.Status: ") +
                              Sdk::ToString(status));
            Sdk::AnalyticsSdk::Current()->GetInstallationTokenAsync(forceRefresh, [done](Sdk::TokenResult result) {
                MainThreadActionContainer::AddActionOnUpdate([done, result = std::move(result)] {
                    const bool canceled = result.status == Sdk::TaskStatus::Canceled;
                    const bool faulted = result.status == Sdk::TaskStatus::Faulted;
                    engine::Log::Info(std::string("FirebaseInstallations: GetTokenAsync.task.Status: ") +
                                      Sdk::ToString(result.status));
                    engine::Log::Info(std::string("FirebaseInstallations: GetTokenAsync.task.IsCanceled: ") + YesNo(canceled));
                    engine::Log::Info(std::string("FirebaseInstallations: GetTokenAsync.task.IsFaulted: ") + YesNo(faulted));
                    engine::Log::Info("FirebaseInstallations: GetTokenAsync.task.IsCompleted: True");
                    // A failed request hands over a fixed text in place of the token, so callers
                    // must look at the flag first.
                    if (canceled || faulted) Finish(done, false, "GetTokenAsync's is not completed.");
                    else Finish(done, true, result.token);
                });
            });
        });
    });
}
}  // namespace

// Waits for activation, then ten more seconds of real time, before the request starts. If the
// service never activates, done is not called.
void FirebaseAnalytics::GetToken(std::function<void(bool, std::string)> done, bool forceRefresh) {
    DoAfterActivated([done = std::move(done), forceRefresh] {
        BehaviourExtensions::DoAfterSecondsRealtime(ApplicationStatusDetector::Instance(), 10.0f,
                                                    [done, forceRefresh] { RequestToken(done, forceRefresh); });
    });
}

}  // namespace Vellum::Analytics
