#pragma once
#include <string>
#include <vector>

#include "vellum/analytics/keys/EventValue.h"

namespace Vellum::Analytics {

/// The read-only view of an analytics event's key that senders and adapters work with: the
/// validated event name and the ordered, typed parameter names. Keys compare by identity only.
class IEventKey {
public:
    virtual ~IEventKey() = default;
    virtual const std::string& EventName() const = 0;
    virtual int ParameterCount() const = 0;
    virtual const std::vector<std::string>& ParameterNames() const = 0;
    virtual const std::vector<ParameterType>& ParameterTypes() const = 0;
    /// The index of the parameter naming the event's subject (0 unless a key sets it).
    virtual int MainParamIndex() const = 0;
};

}  // namespace Vellum::Analytics
