#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Vellum::Analytics {

/// STAND-IN for the typed analytics event key, until the event-key catalogue is built: an event
/// name and its ordered parameter names.
struct PlaceholderEventKey {
    std::string name;
    std::vector<std::string> parameterNames;
};

/// One event as the stand-in manager received it.
struct RecordedEvent {
    std::string name;
    nlohmann::ordered_json parameters;  ///< object: parameter name -> value, in sending order
};

/// STAND-IN for the analytics manager, until the real one is built: records every event in memory
/// (for tests) and logs it at debug level; nothing leaves the process. Replace this file with the
/// real manager.
class AnalyticsManager {
public:
    /// The process-wide manager, created on first use.
    static AnalyticsManager& Instance();
    /// Drops the instance and what it recorded. Tests only.
    static void ResetForTesting();

    /// Records the event; parameters is a JSON object of name -> value. Returns true (taken).
    bool SendEvent(const std::string& eventName, nlohmann::ordered_json parameters = nlohmann::ordered_json::object());
    /// The real manager stores its event log; the stand-in has nothing to store.
    void SaveData() {}
    /// Starts the analytics services (all of them, or only those that need no consent). The
    /// stand-in only remembers that it was asked.
    void Activate(bool activatesAll);
    bool IsActivated() const { return activated; }

    const std::vector<RecordedEvent>& RecordedEvents() const { return recordedEvents; }
    /// How many recorded events have this name.
    int CountOf(const std::string& eventName) const;
    void ClearRecordedEvents() { recordedEvents.clear(); }

private:
    std::vector<RecordedEvent> recordedEvents;
    bool activated = false;
};

}  // namespace Vellum::Analytics
