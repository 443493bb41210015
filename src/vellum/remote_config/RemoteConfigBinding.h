#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "vellum/remote_config/RemoteConfigValue.h"
#include "vellum/remote_config/RemoteConfigurable.h"

namespace Vellum::RemoteConfig {

/// Raised for a member type no binding exists for.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Ties one remote key to one member of a scene component.
class RemoteConfigBinding {
public:
    explicit RemoteConfigBinding(std::string key) : key(std::move(key)) {}
    virtual ~RemoteConfigBinding() = default;
    const std::string& Key() const { return key; }
    /// Writes the key's active remote value into the member.
    virtual void UpdateValue() = 0;
    /// Adds the binding's default to defaults, the first time only.
    virtual void RegisterSelfWith(std::map<std::string, DefaultValue>& defaults) = 0;
    /// "RemoteConfigBinding(Name:{key}, DefaultValue:{default})".
    virtual std::string ToString() const = 0;

private:
    std::string key;
};

/// A binding whose service value is read as T (bool, 64-bit integer, double or string).
template <class T>
class RemoteConfigBindingOf : public RemoteConfigBinding {
public:
    using Getter = std::function<T(const std::string& key)>;
    using Setter = std::function<void(T)>;

    /// Writes the default into the member at once.
    RemoteConfigBindingOf(std::string key, T defaultValue, Getter getter, Setter setter)
        : RemoteConfigBinding(std::move(key)),
          DefaultValue(std::move(defaultValue)),
          getter(std::move(getter)),
          setter(std::move(setter)) {
        this->setter(DefaultValue);
    }
    void UpdateValue() override { setter(getter(Key())); }
    void RegisterSelfWith(std::map<std::string, RemoteConfig::DefaultValue>& defaults) override {
        if (hasRegistered) return;
        hasRegistered = true;
        defaults[Key()] = DefaultValue;
    }
    std::string ToString() const override {
        return "RemoteConfigBinding(Name:" + Key() + ", DefaultValue:" + ToValueText(DefaultValue) + ")";
    }

    const T DefaultValue;

private:
    bool hasRegistered = false;
    Getter getter;
    Setter setter;
};

/// Binding of a boolean member.
class RemoteConfigBindingBool : public RemoteConfigBindingOf<bool> {
    using RemoteConfigBindingOf<bool>::RemoteConfigBindingOf;
};
/// Binding of a float or double member (floats are narrowed on write).
class RemoteConfigBindingDouble : public RemoteConfigBindingOf<double> {
    using RemoteConfigBindingOf<double>::RemoteConfigBindingOf;
};
/// Binding of a 32- or 64-bit integer member (32-bit members take the low 32 bits).
class RemoteConfigBindingLong : public RemoteConfigBindingOf<std::int64_t> {
    using RemoteConfigBindingOf<std::int64_t>::RemoteConfigBindingOf;
};
/// Binding of a string member.
class RemoteConfigBindingString : public RemoteConfigBindingOf<std::string> {
    using RemoteConfigBindingOf<std::string>::RemoteConfigBindingOf;
};

/// Makes the binding for a listed member by its declared type.
class RemoteConfigBindingFactory {
public:
    /// The member's current value on component is the default; the service's active value is read
    /// through RemoteConfigService. A member of another type raises NotImplementedError
    /// "RemoteConfigBinding currently doesn't support <type's full name>". Writes are skipped once
    /// the component is destroyed.
    static std::unique_ptr<RemoteConfigBinding> Create(const std::string& key, engine::Component& component,
                                                       const RemoteConfigMemberInfo& member);
};

}  // namespace Vellum::RemoteConfig
