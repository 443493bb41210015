/*
 * Records the social service's settings, activation and app events as items in a sink.
 * InitializeAsync queues a start on the service thread, and a successful start sets the flag that
 * ActivateApp and LogAppEvent check first. Until then both drop the call with a warning, so
 * callers wait for onInitialized or ask IsInitialized.
 */
#include "platform/analytics/DesktopSocial.h"

#include <utility>

#include "engine/core/Log.h"
#include "platform/analytics/AcceptanceRules.h"
#include "platform/analytics/RecordItem.h"
#include "platform/analytics/ServiceNames.h"

namespace platform::analytics {

// The recorder reads def because given has already been moved from; this needs def declared before
// recorder.
DesktopSocial::DesktopSocial(Def given) : def(std::move(given)), recorder(def.sink, names::Social, def.clock) {}

// Does not look at initialized, so options set before the start are recorded too.
void DesktopSocial::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
    std::string joined;
    for (const std::string& option : options) joined += (joined.empty() ? "" : ",") + option;
    recorder.Record("setting", "data_processing_options",
                    {{"options", joined}, {"country", std::int32_t{country}}, {"state", std::int32_t{state}}});
}

void DesktopSocial::InitializeAsync(std::function<void()> onInitialized) {
    // The callback uses this on the service thread; that thread is the last member, so it is
    // joined before the flag and the recorder are destroyed.
    thread.Start(def.start, [this, onInitialized = std::move(onInitialized)](bool succeeded) {
        if (!succeeded) {
            engine::Log::Warning("DesktopSocial: the service failed to initialise");
            return;
        }
        // Set before the callback, so that onInitialized can itself log events without having them
        // dropped.
        initialized = true;
        if (onInitialized) onInitialized();
    });
}

void DesktopSocial::ActivateApp() {
    if (!initialized) {
        engine::Log::Warning("DesktopSocial: app activation dropped: the service is not initialised");
        return;
    }
    recorder.Record("activation", "activate_app");
}

void DesktopSocial::LogAppEvent(
    const std::string& name, std::optional<float> valueToSum,
    const std::optional<std::map<std::string, Vellum::Analytics::Sdk::TypedValue>>& params) {
    if (!initialized) {
        engine::Log::Warning("DesktopSocial: event " + name + " dropped: the service is not initialised");
        return;
    }
    rules::Screened screened = rules::SocialEvent(name, params ? ToTyped(*params) : TypedParams{});
    for (const std::string& problem : screened.problems)
        engine::Log::Warning("DesktopSocial: event '" + name + "': " + problem);
    if (!screened.accepted) return;
    // The value to sum travels beside the parameters; in the record it leads them under its own name.
    TypedParams recorded;
    if (valueToSum) recorded.push_back({"value_to_sum", *valueToSum});
    for (auto& p : screened.params) recorded.push_back(std::move(p));
    recorder.Record("event", name, std::move(recorded));
}

}  // namespace platform::analytics
