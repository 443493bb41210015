#pragma once
#include <string>

#include "vellum/analytics/adapters/AnalyticsAdapter.h"

namespace Vellum::Analytics::Adapters {

/// Writes every event to the log at information level: "AnalyticsEvent:stage_end, level_name=1-3, success=True".
class LogAnalyticsAdapter : public AnalyticsAdapter {
public:
    bool _SendEvent(const IEventKey& eventKey, const EventValues& parameters) override;
    /// The line; std::out_of_range when there are more values than parameter names.
    static std::string Line(const IEventKey& eventKey, const EventValues& parameters);
};

}  // namespace Vellum::Analytics::Adapters
