#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics/RecordItem.h"
#include "platform/analytics/StandInDef.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"

namespace platform::analytics {

/// The desktop's engine analytics: starts by itself on its own thread when made, as the engine's
/// service does with the app; custom events that pass its rules are recorded as "engine" items,
/// those given before the start once it completes (dropped if it fails).
class DesktopEngineAnalytics : public Vellum::Analytics::Sdk::IEngineAnalytics {
public:
    using Def = StandInDef;
    explicit DesktopEngineAnalytics(Def def);
    ~DesktopEngineAnalytics() override = default;

    void CustomEvent(const std::string& name) override;
    void CustomEvent(const std::string& name,
                     const std::map<std::string, Vellum::Analytics::Sdk::TypedValue>& values) override;

private:
    enum class State {
        Starting,
        Started,
        Failed
    };
    void Take(const std::string& name, TypedParams params);

    Def def;
    ServiceRecorder recorder;
    std::mutex mutex;
    State state = State::Starting;    // guarded by mutex
    std::vector<RecordItem> waiting;  // guarded by mutex: events until the start completes
    ServiceThread thread;             // last: stopped first
};

}  // namespace platform::analytics
