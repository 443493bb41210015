#pragma once

namespace Vellum::Analytics::Adapters {

/// Marks a destination of analytics events; AnalyticsManager takes only AnalyticsAdapters.
class IAdapter {
public:
    virtual ~IAdapter() = default;
};

}  // namespace Vellum::Analytics::Adapters
