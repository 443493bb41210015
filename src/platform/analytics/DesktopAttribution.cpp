/*
 * Acts as an attribution service that records what it is sent and answers with the id and
 * attribution from its def. Initialize moves the state from Idle to Starting, and OnStarted moves
 * it on to Started or Failed; a rejected app token leads straight to Failed. WhenStarted uses that
 * state to run work now, hold it or discard it, and the id, attribution, event and revenue methods
 * all go through it. The enabled and consent settings are recorded at once, whatever the state.
 */
#include "platform/analytics/DesktopAttribution.h"

#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "platform/analytics/AcceptanceRules.h"
#include "platform/analytics/RecordItem.h"
#include "platform/analytics/ServiceNames.h"
#include "vellum/common/DeviceInfo.h"

namespace platform::analytics {

using Vellum::Analytics::Sdk::Attribution;

namespace {

void WarnProblems(const std::string& item, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) engine::Log::Warning("DesktopAttribution: " + item + ": " + problem);
}

// The currency is written only together with an amount, so the default attribution gives just
// network "Organic" and an empty campaign.
TypedParams AttributionParams(const Attribution& attribution) {
    TypedParams params{{"network", attribution.network}, {"campaign", attribution.campaign}};
    if (attribution.costAmount) {
        params.push_back({"cost_amount", *attribution.costAmount});
        params.push_back({"cost_currency", attribution.costCurrency});
    }
    return params;
}

}  // namespace

DesktopAttribution::DesktopAttribution(Def def)
    : def(std::move(def)), recorder(this->def.sink, names::Attribution, this->def.clock) {
    if (!this->def.random) this->def.random = SystemRandom();
    // Has to follow the line above, which makes sure there is a source to draw from. Drawn once,
    // so every request to this object gets the same id.
    if (this->def.attributionId.empty()) this->def.attributionId = RandomHex(this->def.random, 32);
}

// Works once per object: the first call leaves Idle whether or not the token is accepted, so a
// second call cannot retry with a better one.
void DesktopAttribution::Initialize(const Vellum::Analytics::Sdk::AttributionConfig& given) {
    {
        std::lock_guard lock(mutex);
        if (state != State::Idle) {
            engine::Log::Warning("DesktopAttribution: initialised twice; the second configuration is ignored");
            return;
        }
        const std::vector<std::string> problems = rules::AttributionAppToken(given.appToken);
        if (!problems.empty()) {
            WarnProblems("the service does not start", problems);
            state = State::Failed;
            return;
        }
        config = given;
        state = State::Starting;
    }
    // Called with the mutex released, because OnStarted locks it.
    thread.Start(def.start, [this](bool succeeded) { OnStarted(succeeded); });
}

void DesktopAttribution::OnStarted(bool succeeded) {
    std::vector<std::function<void()>> held;
    Vellum::Analytics::Sdk::AttributionConfig started;
    {
        // The state changes in the same locked block that empties the waiting list. Work given at
        // the same moment is therefore either in held or sees the final state, and none is added
        // to the list after it was taken.
        std::lock_guard lock(mutex);
        state = succeeded ? State::Started : State::Failed;
        held.swap(waiting);
        started = config;
    }
    if (!succeeded) {
        // Held id and attribution requests count as items too; their callbacks are not called.
        engine::Log::Warning("DesktopAttribution: the service failed to start; " + std::to_string(held.size()) +
                             " items waiting for it are dropped");
        return;
    }
    // The device fact as a phone's store reports it: a desktop has none unless one is set.
    std::string installer = Vellum::DeviceInfo::Current()->InstallerPackageName();
    if (installer.empty()) installer = "undefined";
    // How it was configured, as the service's first contact tells its backend; never the token.
    recorder.Record("activation", names::Attribution,
                    {{"environment", std::string(started.sandbox ? "sandbox" : "production")},
                     {"installer", installer},
                     {"log_level", started.logLevel},
                     {"event_deduplication_ids_max_size", std::int32_t{started.eventDeduplicationIdsMaxSize}},
                     {"cost_data_in_attribution", started.costDataInAttribution},
                     {"send_in_background", started.sendInBackground},
                     {"deferred_deeplink_opening", started.deferredDeeplinkOpening}});
    recorder.Record("attribution", def.attribution.network, AttributionParams(def.attribution));
    // Held work runs in the order it was given, after the activation and attribution records.
    for (auto& send : held) send();
    if (started.attributionChanged) started.attributionChanged(def.attribution);
}

// Idle counts as not started, so work given before Initialize is held as well. Work given while
// the service is off or after a failed start is discarded, and a callback inside it is not called.
void DesktopAttribution::WhenStarted(std::function<void()> send) {
    std::unique_lock lock(mutex);
    if (!enabled || state == State::Failed) return;
    if (state != State::Started) {
        waiting.push_back(std::move(send));
        return;
    }
    // The work needs nothing the mutex guards, so it runs without blocking other callers.
    lock.unlock();
    send();
}

void DesktopAttribution::SetEnabled(bool value) {
    {
        std::lock_guard lock(mutex);
        enabled = value;
    }
    recorder.Record("setting", "enabled", {{"enabled", value}});
}

// Only recorded: the value is not stored and changes nothing else in this class.
void DesktopAttribution::SetMeasurementConsent(bool granted) {
    recorder.Record("setting", "measurement_consent", {{"granted", granted}});
}

void DesktopAttribution::GetAttributionIdAsync(std::function<void(std::string)> done) {
    WhenStarted([this, done = std::move(done)] {
        // Posted even when already started, so done runs on the service thread and not inside the
        // caller's call.
        thread.Post([id = def.attributionId, done] {
            if (done) done(id);
        });
    });
}

void DesktopAttribution::GetAttributionAsync(std::function<void(std::optional<Attribution>)> done) {
    WhenStarted([this, done = std::move(done)] {
        thread.Post([attribution = def.attribution, done] {
            if (done) done(attribution);
        });
    });
}

void DesktopAttribution::TrackEvent(const std::string& token, const Vellum::Analytics::Sdk::TextParams& callbackParams,
                                    const Vellum::Analytics::Sdk::TextParams& partnerParams) {
    rules::Screened callback = rules::AttributionEvent(token, ToTyped(callbackParams));
    rules::Screened partner = rules::AttributionEvent(token, ToTyped(partnerParams));
    // The callback result decides whether the event is taken. Partner problems are logged only
    // after that, so a refused event is not warned about twice.
    WarnProblems("event '" + token + "'", callback.problems);
    if (!callback.accepted) return;
    WarnProblems("event '" + token + "'", partner.problems);
    // Both kinds in one item, told apart by a prefix: the service forwards them to different places.
    TypedParams params;
    // A "level" given in both lists becomes "callback.level" and "partner.level", so the two stay
    // apart.
    for (auto& p : callback.params) params.push_back({"callback." + p.name, std::move(p.value)});
    for (auto& p : partner.params) params.push_back({"partner." + p.name, std::move(p.value)});
    // The lambda is mutable so that params can be moved into the record; that works because held
    // or immediate work runs only once.
    WhenStarted(
        [this, token, params = std::move(params)]() mutable { recorder.Record("event", token, std::move(params)); });
}

// Checked before WhenStarted, so a bad value is warned about at once even if the service has not
// started. The revenue is captured by copy because held work can outlive the caller's object.
void DesktopAttribution::TrackAdRevenue(const Vellum::Analytics::Sdk::AttributionAdRevenue& revenue) {
    const std::vector<std::string> problems = rules::AttributionAdRevenue(revenue);
    WarnProblems("ad revenue dropped", problems);
    if (!problems.empty()) return;
    WhenStarted([this, revenue] {
        recorder.Record("ad_revenue", revenue.source,
                        {{"revenue", revenue.revenue},
                         {"currency", revenue.currency},
                         {"network", revenue.network},
                         {"unit_id", revenue.unitId},
                         {"placement_id", revenue.placementId}});
    });
}

}  // namespace platform::analytics
