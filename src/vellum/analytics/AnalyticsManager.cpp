#include "vellum/analytics/AnalyticsManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"

namespace Vellum::Analytics {

namespace {
std::unique_ptr<AnalyticsManager>& Slot() {
    static std::unique_ptr<AnalyticsManager> instance;
    return instance;
}
}  // namespace

AnalyticsManager& AnalyticsManager::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<AnalyticsManager>();
        static const engine::ProcessReset reset("AnalyticsManager", [] { ResetForTesting(); });
    }
    return *slot;
}

void AnalyticsManager::ResetForTesting() { Slot().reset(); }

bool AnalyticsManager::SendEvent(const std::string& eventName, nlohmann::ordered_json parameters) {
    engine::Log::Debug("AnalyticsManager (stand-in).SendEvent: " + eventName + " " +
                       parameters.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    recordedEvents.push_back({eventName, std::move(parameters)});
    return true;
}

void AnalyticsManager::Activate(bool activatesAll) {
    engine::Log::Debug(std::string("AnalyticsManager (stand-in).Activate(") + (activatesAll ? "true" : "false") + ")");
    activated = true;
}

int AnalyticsManager::CountOf(const std::string& eventName) const {
    return static_cast<int>(std::count_if(recordedEvents.begin(), recordedEvents.end(),
                                          [&](const RecordedEvent& e) { return e.name == eventName; }));
}

}  // namespace Vellum::Analytics
