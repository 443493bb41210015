#pragma once
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Vellum::Storages {

/// Type-erased base of the overwrite checkers, so checkers of every value type share one registry.
class IOverwriteChecker {
public:
    virtual ~IOverwriteChecker() = default;
    /// The value type the checker compares.
    virtual std::type_index ValueType() const = 0;
};

/// Decides whether a passed value replaces the stored one.
template <class T>
class OverwriteChecker : public IOverwriteChecker {
public:
    /// True when passed is to replace onStorage.
    virtual bool NeedOverwrite(const T& onStorage, const T& passed) const = 0;
    std::type_index ValueType() const override { return typeid(T); }
};

/// An overwrite checker made from a two-argument function.
template <class T>
class WithFuncOverwriteChcker : public OverwriteChecker<T> {
public:
    explicit WithFuncOverwriteChcker(std::function<bool(const T&, const T&)> needOverwrite)
        : needOverwrite(std::move(needOverwrite)) {}
    bool NeedOverwrite(const T& onStorage, const T& passed) const override {
        return needOverwrite && needOverwrite(onStorage, passed);
    }

private:
    std::function<bool(const T&, const T&)> needOverwrite;
};

}  // namespace Vellum::Storages
