#pragma once
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "vellum/analytics/keys/EventValue.h"
#include "vellum/analytics/keys/IEventKey.h"

namespace Vellum::Analytics {

/// What every key holds: its names validated once, at construction (EventKeyValidator).
class EventKeyBase : public IEventKey {
public:
    EventKeyBase(const EventKeyBase&) = delete;
    EventKeyBase& operator=(const EventKeyBase&) = delete;

    const std::string& EventName() const override { return eventName; }
    int ParameterCount() const override { return static_cast<int>(parameterNames.size()); }
    const std::vector<std::string>& ParameterNames() const override { return parameterNames; }
    const std::vector<ParameterType>& ParameterTypes() const override { return parameterTypes; }
    int MainParamIndex() const override { return mainParamIndex; }
    /// The only change after construction (the catalogue's group keys name their second parameter).
    void SetMainParamIndex(int index) { mainParamIndex = index; }

protected:
    EventKeyBase(std::string_view name, std::vector<std::string> names, std::vector<ParameterType> types);

private:
    std::string eventName;
    std::vector<std::string> parameterNames;
    std::vector<ParameterType> parameterTypes;
    int mainParamIndex = 0;
};

/// An event key whose parameters are declared as Ts... in send order (none to ten): EventKey<>
/// has no parameters, EventKey<std::string, bool> a text and a truth. Sends take exactly these
/// types (AcceptsValue), so a wrong value does not compile.
template <class... Ts>
class EventKey final : public EventKeyBase {
    static_assert(sizeof...(Ts) <= 10, "an event key has at most ten parameters");

public:
    /// The event name and one parameter name per declared type.
    template <class... Names>
        requires(sizeof...(Names) == sizeof...(Ts) && (std::convertible_to<const Names&, std::string_view> && ...))
    explicit EventKey(std::string_view eventName, const Names&... parameterNames)
        : EventKeyBase(eventName, {std::string(std::string_view(parameterNames))...}, {ParameterTypeOf<Ts>()...}) {}
};

}  // namespace Vellum::Analytics
