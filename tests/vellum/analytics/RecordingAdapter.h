#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/adapters/AnalyticsAdapter.h"

namespace vellum_test {

/// One event as an adapter received it.
struct RecordedEvent {
    std::string name;
    Vellum::Analytics::EventValues values;
    nlohmann::ordered_json parameters;  ///< parameter name -> value, in sending order
};

/// An adapter that keeps what it was given, for tests to read; added with AddAdapter.
class RecordingAdapter : public Vellum::Analytics::Adapters::AnalyticsAdapter {
public:
    /// A recorder added to the process's manager; with alone, the manager's own adapters are
    /// removed first, so nothing else is sent.
    static std::shared_ptr<RecordingAdapter> AddToManager(bool alone = true) {
        auto& manager = Vellum::Analytics::AnalyticsManager::Instance();
        if (alone) {
            const auto existing = manager.Adapters();
            for (const auto& adapter : existing) manager.RemoveAdapter(adapter);
        }
        auto recorder = std::make_shared<RecordingAdapter>();
        manager.AddAdapter(recorder);
        return recorder;
    }

    bool _SendEvent(const Vellum::Analytics::IEventKey& key, const Vellum::Analytics::EventValues& values) override {
        RecordedEvent event{key.EventName(), values, nlohmann::ordered_json::object()};
        for (std::size_t i = 0; i < values.size() && i < key.ParameterNames().size(); ++i)
            std::visit([&](const auto& v) { event.parameters[key.ParameterNames()[i]] = v; }, values[i]);
        events.push_back(std::move(event));
        return answer;
    }

    const std::vector<RecordedEvent>& RecordedEvents() const { return events; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    int CountOf(const std::string& name) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
    }
    void ClearRecordedEvents() { events.clear(); }
    /// What _SendEvent answers (taken or not).
    bool answer = true;

private:
    std::vector<RecordedEvent> events;
};

}  // namespace vellum_test
