#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/OverwriteChecker.h"
#include "vellum/storages/StorageLogLevel.h"

namespace Vellum::Storages {

/// A key-value store that replaces a stored value only when a per-key or per-type checker allows
/// it (by default: larger numbers win, text changes whenever it differs).
class AutoOverwriteValueStore {
public:
    /// The process-wide instance over the store "DefaultKVS".
    static AutoOverwriteValueStore& Default();
    /// Drops the default instance. Tests only.
    static void ResetDefaultForTesting();

    /// kvs must outlive this object. Registers the default checkers.
    explicit AutoOverwriteValueStore(KeyValueStore& kvs);

    template <class T>
    void SetDefaultChecker(std::shared_ptr<const OverwriteChecker<T>> checker) {
        defaultChckers[typeid(T)] = std::move(checker);
    }
    void RegisterChecker(const std::string& key, std::shared_ptr<const IOverwriteChecker> checker) {
        overwriteCheckers[key] = std::move(checker);
    }
    /// The type's default checker, or null.
    template <class T>
    std::shared_ptr<const OverwriteChecker<T>> GetDefaultChecker() const {
        auto it = defaultChckers.find(typeid(T));
        if (it == defaultChckers.end()) return nullptr;
        return std::dynamic_pointer_cast<const OverwriteChecker<T>>(it->second);
    }

    template <class T>
    T Get(const std::string& key) const {
        return keyValueStore.Get<T>(key);
    }

    /// Stores value when the key's checker (else the type's default checker) allows it, or when
    /// the key is absent; returns whether it stored. A type with neither is refused as below.
    template <class T>
    bool Set(const std::string& key, const T& value) {
        const IOverwriteChecker* checker = nullptr;
        if (auto it = overwriteCheckers.find(key); it != overwriteCheckers.end())
            checker = it->second.get();
        else if (auto dt = defaultChckers.find(typeid(T)); dt != defaultChckers.end())
            checker = dt->second.get();
        return Set(key, value, checker);
    }

    /// Throws std::invalid_argument when checker is not a checker of T (or is null).
    template <class T>
    bool Set(const std::string& key, const T& value, const IOverwriteChecker* checker) {
        const auto* typed = dynamic_cast<const OverwriteChecker<T>*>(checker);
        if (!typed) throw std::invalid_argument("OverwriterChcker's type and passed value type aren't match'");
        if (keyValueStore.HasKey(key)) {
            if (!typed->NeedOverwrite(keyValueStore.Get<T>(key), value)) return false;
            StorageLogLevel::Verbose("Update value for " + key + " to " + ValueText::Format(value));
        } else {
            StorageLogLevel::Verbose("Save value for " + key + " to " + ValueText::Format(value));
        }
        keyValueStore.Set(key, value);
        keyValueStore.Save();
        return true;
    }

    bool Remove(const std::string& key) { return keyValueStore.Remove(key); }
    void RemoveAll() { keyValueStore.RemoveAll(); }

private:
    std::map<std::string, std::shared_ptr<const IOverwriteChecker>> overwriteCheckers;
    std::map<std::type_index, std::shared_ptr<const IOverwriteChecker>> defaultChckers;
    KeyValueStore& keyValueStore;
};

}  // namespace Vellum::Storages
