/*
 * Starts on its own thread when constructed, tells listeners the outcome and records events that
 * pass the mediation rules. Events before a successful start are dropped, so callers have to wait
 * for it.
 */
#include "platform/analytics/DesktopMediationEvents.h"

#include <utility>

#include "engine/core/Log.h"
#include "platform/analytics/AcceptanceRules.h"
#include "platform/analytics/RecordItem.h"
#include "platform/analytics/ServiceNames.h"

namespace platform::analytics {

DesktopMediationEvents::DesktopMediationEvents(Def given)
    : def(std::move(given)), recorder(def.sink, names::Mediation, def.clock) {
    thread.Start(def.start, [this](bool succeeded) {
        std::vector<std::function<void(bool)>> told;
        {
            // Setting outcome and copying the handlers under one lock means each handler is told
            // once: from this copy, or by OnInitialized if it came later.
            std::lock_guard lock(mutex);
            outcome = succeeded;
            told = handlers;
        }
        // Set before the handlers run, so a handler can already track events.
        initialized = succeeded;
        if (succeeded)
            recorder.Record("activation", names::Mediation);
        else
            engine::Log::Warning("DesktopMediationEvents: the SDK failed to initialise");
        for (auto& handler : told)
            if (handler) handler(succeeded);
    });
}

void DesktopMediationEvents::OnInitialized(std::function<void(bool)> handler) {
    std::lock_guard lock(mutex);
    // An empty outcome means the start is still running; false means it failed, and late handlers
    // are told that too.
    if (outcome) {
        thread.Post([handler = std::move(handler), success = *outcome] {
            if (handler) handler(success);
        });
        return;
    }
    handlers.push_back(std::move(handler));
}

void DesktopMediationEvents::TrackEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    if (!initialized) {
        engine::Log::Warning("DesktopMediationEvents: event " + name + " dropped: the SDK is not initialised");
        return;
    }
    rules::Screened screened = rules::MediationEvent(name, ToTyped(params));
    for (const std::string& problem : screened.problems)
        engine::Log::Warning("DesktopMediationEvents: event '" + name + "': " + problem);
    if (screened.accepted) recorder.Record("event", name, std::move(screened.params));
}

}  // namespace platform::analytics
