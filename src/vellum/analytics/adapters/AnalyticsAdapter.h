#pragma once
#include <utility>

#include "vellum/analytics/adapters/IAdapter.h"
#include "vellum/analytics/keys/EventKey.h"
#include "vellum/analytics/keys/EventValue.h"

namespace Vellum::Analytics::Adapters {

/// One destination of analytics events: it decides whether a key is meant for it and converts
/// the event for its service.
class AnalyticsAdapter : public IAdapter {
public:
    /// Hands the event to the destination; true when it took it. parameters follow the key's
    /// parameter order. May throw on values that do not fit the key (the manager contains it).
    virtual bool _SendEvent(const IEventKey& eventKey, const EventValues& parameters) = 0;

    /// The typed send: exactly one value per declared parameter, each of its declared type (or
    /// one that converts to it without narrowing); anything else does not compile.
    template <class... Ts, class... Us>
        requires(sizeof...(Ts) == sizeof...(Us) && (AcceptsValue<Ts, Us> && ...))
    bool SendEvent(const EventKey<Ts...>& eventKey, Us&&... values) {
        return _SendEvent(eventKey, EventValues{ToEventValue<Ts>(std::forward<Us>(values))...});
    }
};

}  // namespace Vellum::Analytics::Adapters
