/*
 * Builds bindings that copy remote values into component members. Create finds which accessor type
 * the member has and hands Make a reader for the matching service type; Make wraps reader, default
 * and setter in a binding. UpdateValue then runs reader and setter, converting from the type the
 * service returns to the member's own.
 */
#include "vellum/remote_config/RemoteConfigBinding.h"

#include <variant>

#include "engine/core/Object.h"
#include "vellum/remote_config/RemoteConfigService.h"

namespace Vellum::RemoteConfig {
namespace {

// Asks for the current service on every read, so a binding keeps no service pointer of its own.
RemoteConfigValue ServiceValue(const std::string& key) { return RemoteConfigService::Current()->GetValue(key); }

// The member is written only while its component lives: a binding outlives the scene it came from.
template <class Member, class Bound, class Binding>
std::unique_ptr<RemoteConfigBinding> Make(const std::string& key, engine::Component& component,
                                          const MemberAccess<Member>& access,
                                          std::function<Bound(const std::string&)> getter) {
    engine::Ref<engine::Component> target = &component;
    // Copied, so the binding does not depend on the lifetime of the RemoteConfigMemberInfo it was
    // made from.
    auto set = access.set;
    // The member's present value becomes the default, and the constructor writes it straight back
    // through the setter.
    return std::make_unique<Binding>(key, static_cast<Bound>(access.get(component)), std::move(getter),
                                     [target, set](Bound value) {
                                         // A 64-bit value of 4294967297 (2^32 + 1) reaches a
                                         // 32-bit member as 1.
                                         if (target) set(*target, static_cast<Member>(value));
                                     });
}

}  // namespace

std::unique_ptr<RemoteConfigBinding> RemoteConfigBindingFactory::Create(const std::string& key,
                                                                        engine::Component& component,
                                                                        const RemoteConfigMemberInfo& member) {
    std::function<bool(const std::string&)> readBool = [](const std::string& k) { return ServiceValue(k).AsBool(); };
    std::function<double(const std::string&)> readDouble = [](const std::string& k) {
        return ServiceValue(k).AsDouble();
    };
    std::function<std::int64_t(const std::string&)> readLong = [](const std::string& k) {
        return ServiceValue(k).AsLong();
    };
    std::function<std::string(const std::string&)> readString = [](const std::string& k) {
        return ServiceValue(k).AsString();
    };
    const MemberAccessor& access = member.access;
    // get_if gives null unless the variant holds exactly that alternative, so at most one branch
    // is taken and the order of the tests does not matter.
    if (auto* a = std::get_if<MemberAccess<bool>>(&access))
        return Make<bool, bool, RemoteConfigBindingBool>(key, component, *a, readBool);
    if (auto* a = std::get_if<MemberAccess<float>>(&access))
        return Make<float, double, RemoteConfigBindingDouble>(key, component, *a, readDouble);
    if (auto* a = std::get_if<MemberAccess<double>>(&access))
        return Make<double, double, RemoteConfigBindingDouble>(key, component, *a, readDouble);
    // A 32-bit member keeps the low 32 bits, as GetInt does.
    if (auto* a = std::get_if<MemberAccess<std::int32_t>>(&access))
        return Make<std::int32_t, std::int64_t, RemoteConfigBindingLong>(key, component, *a, readLong);
    if (auto* a = std::get_if<MemberAccess<std::int64_t>>(&access))
        return Make<std::int64_t, std::int64_t, RemoteConfigBindingLong>(key, component, *a, readLong);
    if (auto* a = std::get_if<MemberAccess<std::string>>(&access))
        return Make<std::string, std::string, RemoteConfigBindingString>(key, component, *a, readString);
    throw NotImplementedError("RemoteConfigBinding currently doesn't support " + member.typeName);
}

}  // namespace Vellum::RemoteConfig
