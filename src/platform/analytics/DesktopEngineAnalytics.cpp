/*
 * Starts on its own thread when constructed and records custom events that pass the engine rules.
 * Both CustomEvent overloads lead to Take, which screens the event at once and then records, holds
 * or discards it by state. The start callback settles that state and writes held events after the
 * activation record.
 */
#include "platform/analytics/DesktopEngineAnalytics.h"

#include <utility>

#include "engine/core/Log.h"
#include "platform/analytics/AcceptanceRules.h"
#include "platform/analytics/ServiceNames.h"

namespace platform::analytics {

DesktopEngineAnalytics::DesktopEngineAnalytics(Def given)
    : def(std::move(given)), recorder(def.sink, names::Engine, def.clock) {
    thread.Start(def.start, [this](bool succeeded) {
        std::vector<RecordItem> held;
        {
            // State and list change under one lock, so an event is either in held or sees the
            // final state in Take.
            std::lock_guard lock(mutex);
            state = succeeded ? State::Started : State::Failed;
            held.swap(waiting);
        }
        if (!succeeded) {
            engine::Log::Warning("DesktopEngineAnalytics: the service failed to start; " + std::to_string(held.size()) +
                                 " events waiting for it are dropped");
            return;
        }
        recorder.Record("activation", names::Engine);
        for (RecordItem& item : held) recorder.Record("event", std::move(item.name), std::move(item.params));
    });
}

void DesktopEngineAnalytics::CustomEvent(const std::string& name) { Take(name, {}); }

void DesktopEngineAnalytics::CustomEvent(const std::string& name,
                                         const std::map<std::string, Vellum::Analytics::Sdk::TypedValue>& values) {
    Take(name, ToTyped(values));
}

void DesktopEngineAnalytics::Take(const std::string& name, TypedParams params) {
    rules::Screened screened = rules::EngineEvent(name, params);
    for (const std::string& problem : screened.problems)
        engine::Log::Warning("DesktopEngineAnalytics: event '" + name + "': " + problem);
    if (!screened.accepted) return;
    {
        std::lock_guard lock(mutex);
        if (state == State::Failed) return;
        if (state == State::Starting) {
            // Only name and params are read back when the start completes; Record is given the
            // kind again there.
            waiting.push_back(RecordItem{{}, "event", name, std::move(screened.params)});
            return;
        }
    }
    recorder.Record("event", name, std::move(screened.params));
}

}  // namespace platform::analytics
