#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "vellum/common/TypeName.h"

// Without reflection a component says itself which of its members remote values may set: it
// derives from RemoteConfigurable (the mark on the class, inherited like any base) and lists each
// such member, next to the member, with RemoteConfigField or RemoteConfigProperty.
namespace Vellum::RemoteConfig {

/// Reads and writes one member of type T on a component of the declaring class.
template <class T>
struct MemberAccess {
    std::function<T(engine::Component&)> get;
    std::function<void(engine::Component&, T)> set;
};

/// A listed member of a type no binding exists for; registering it fails.
struct UnsupportedMember {};

/// How a listed member is reached, by its declared type.
using MemberAccessor = std::variant<UnsupportedMember, MemberAccess<bool>, MemberAccess<float>, MemberAccess<double>,
                                    MemberAccess<std::int32_t>, MemberAccess<std::int64_t>, MemberAccess<std::string>>;

/// One remotely configurable member: its name, the remote key when it is not the name, its
/// declared type's full name and how to reach it.
struct RemoteConfigMemberInfo {
    std::string name;
    std::optional<std::string> key;
    std::string typeName;
    MemberAccessor access;
};

/// The remotely configurable members of one component class: fields, then properties.
struct RemoteConfigMemberInfoPackage {
    std::vector<RemoteConfigMemberInfo> fieldInfo;
    std::vector<RemoteConfigMemberInfo> propertyInfo;
};

/// The mark of a component class whose listed members remote values may set.
class RemoteConfigurable {
public:
    virtual ~RemoteConfigurable() = default;
    /// The class's configurable members; the same list for every instance of the class.
    virtual RemoteConfigMemberInfoPackage RemoteConfigMembers() const = 0;
};

namespace Detail {

template <class T>
constexpr bool IsBindable = std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                            std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                            std::is_same_v<T, std::string>;

template <class C, class T, class Get, class Set>
MemberAccessor MakeAccessor(Get get, Set set) {
    if constexpr (IsBindable<T>) {
        return MemberAccess<T>{
            [get](engine::Component& c) -> T {
                auto* owner = dynamic_cast<C*>(&c);
                return owner ? get(*owner) : T{};
            },
            [set](engine::Component& c, T value) {
                if (auto* owner = dynamic_cast<C*>(&c)) set(*owner, std::move(value));
            }};
    } else {
        return UnsupportedMember{};
    }
}

}  // namespace Detail

/// A field of C as a remotely configurable member; key defaults to the field's name.
template <class C, class T>
RemoteConfigMemberInfo RemoteConfigField(std::string name, T C::*field, std::optional<std::string> key = std::nullopt) {
    return {std::move(name), std::move(key), FullTypeName(typeid(T)),
            Detail::MakeAccessor<C, T>([field](C& c) { return c.*field; },
                                       [field](C& c, T value) { c.*field = std::move(value); })};
}

/// A property of C (a getter and a setter) as a remotely configurable member.
template <class C, class T, class SetArg>
RemoteConfigMemberInfo RemoteConfigProperty(std::string name, T (C::*getter)() const, void (C::*setter)(SetArg),
                                            std::optional<std::string> key = std::nullopt) {
    return {std::move(name), std::move(key), FullTypeName(typeid(T)),
            Detail::MakeAccessor<C, T>([getter](C& c) { return (c.*getter)(); },
                                       [setter](C& c, T value) { (c.*setter)(std::move(value)); })};
}

}  // namespace Vellum::RemoteConfig
