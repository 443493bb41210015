/*
 * Screens analytics and crash-reporter calls and writes what passes to the recorder. Events, user
 * properties and user ids are dropped, not queued, until a dependency check has succeeded, so that
 * check has to come first; the collection switches work before it too. Takes is the gate in front
 * of those item methods and reads flags that the check's completion sets under the mutex.
 * Callbacks run from work given to the service thread, with the mutex released.
 */
#include "platform/analytics/DesktopAnalytics.h"

#include <utility>

#include "engine/core/Log.h"
#include "platform/analytics/AcceptanceRules.h"
#include "platform/analytics/RecordItem.h"

namespace platform::analytics {

using Vellum::Analytics::Sdk::DependencyStatus;
using Vellum::Analytics::Sdk::TaskStatus;
using Vellum::Analytics::Sdk::TokenResult;

namespace {

void WarnProblems(const std::string& item, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) engine::Log::Warning("DesktopAnalytics: " + item + ": " + problem);
}

}  // namespace

// The parameter hides the member and is moved from first, so the recorder has to read this->def.
DesktopAnalytics::DesktopAnalytics(Def def)
    : def(std::move(def)), recorder(this->def.sink, names::Analytics, this->def.clock) {
    if (!this->def.random) this->def.random = SystemRandom();
}

// A check that succeeded is not run again; after a failed one, available stays false and the next
// call goes through Start again.
void DesktopAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    {
        std::lock_guard lock(mutex);
        if (available) {
            // Posted, not called here, so done runs on the service thread and not under the mutex
            // held by this block.
            thread.Post([done = std::move(done)] {
                if (done) done(DependencyStatus::Available);
            });
            return;
        }
        checking = true;
    }
    thread.Start(def.start, [this, done = std::move(done)](bool succeeded) {
        const DependencyStatus status = succeeded ? DependencyStatus::Available : def.failStatus;
        {
            // Settled before the record and before done, so an event logged from inside done
            // already passes Takes.
            std::lock_guard lock(mutex);
            checking = false;
            available = succeeded;
        }
        if (succeeded)
            recorder.Record("activation", names::Analytics, {{"status", std::string(ToString(status))}});
        else
            engine::Log::Warning(std::string("DesktopAnalytics: the dependency check failed: ") + ToString(status));
        if (done) done(status);
    });
}

// Does not ask Takes, so the switch is recorded before the check completes and also when it turns
// collection off.
void DesktopAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    {
        std::lock_guard lock(mutex);
        collection = enabled;
    }
    recorder.Record("setting", "analytics_collection", {{"enabled", enabled}});
}

void DesktopAnalytics::SetCrashCollectionEnabled(bool enabled) {
    {
        std::lock_guard lock(mutex);
        crashCollection = enabled;
    }
    recorder.Record("setting", "crash_collection", {{"enabled", enabled}});
}

bool DesktopAnalytics::Takes(const std::string& what, bool crash) {
    std::lock_guard lock(mutex);
    if (!available) {
        engine::Log::Warning("DesktopAnalytics: " + what + " dropped: the service is not available yet");
        return false;
    }
    // Switched off, the service keeps nothing: a development run sends no analytics.
    if (!(crash ? crashCollection : collection)) {
        engine::Log::Debug("DesktopAnalytics: " + what + " not collected: collection is off");
        return false;
    }
    return true;
}

void DesktopAnalytics::LogEvent(const std::string& name, const Vellum::Analytics::Sdk::ServiceParams& params) {
    if (!Takes("event " + name, false)) return;
    // Problems and acceptance are separate: an accepted event can still log warnings, and the
    // params recorded are the screened ones, not the caller's.
    rules::Screened screened = rules::AnalyticsEvent(name, ToTyped(params));
    WarnProblems("event '" + name + "'", screened.problems);
    if (screened.accepted) recorder.Record("event", name, std::move(screened.params));
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (!Takes("user property " + name, false)) return;
    // Stricter than for events: a single problem drops the property.
    const std::vector<std::string> problems = rules::AnalyticsUserProperty(name, value);
    WarnProblems("user property '" + name + "' dropped", problems);
    if (problems.empty()) recorder.Record("user_property", name, {{"value", value}});
}

void DesktopAnalytics::SetUserId(const std::string& userId) {
    if (!Takes("user id", false)) return;
    recorder.Record("user_id", names::Analytics, {{"value", userId}});
}

// Depends on the crash switch alone, so it is recorded even while analytics collection is off.
void DesktopAnalytics::SetCrashUserId(const std::string& userId) {
    if (!Takes("crash reporter's user id", true)) return;
    recorder.Record("user_id", "crash", {{"value", userId}});
}

void DesktopAnalytics::GetInstallationTokenAsync(bool forceRefresh, std::function<void(TokenResult)> done) {
    thread.Post([this, forceRefresh, done = std::move(done)] {
        TokenResult result;
        {
            std::lock_guard lock(mutex);
            // Decided when the posted work runs, not when the token is requested. An unavailable
            // service wins over the scripted failure: with tokenFailure set to Canceled, the
            // answer is Faulted before the check succeeds and Canceled after it.
            if (!available || def.tokenFailure) {
                result.status = available ? *def.tokenFailure : TaskStatus::Faulted;
            } else {
                if (token.empty() || forceRefresh) token = RandomHex(def.random, 32);
                result.token = token;
            }
        }
        if (done) done(std::move(result));
    });
}

}  // namespace platform::analytics
