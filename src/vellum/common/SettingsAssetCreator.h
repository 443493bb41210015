#pragma once
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace Vellum {

/// Makes settings records with their declared defaults, for the run time and for build-time tools.
class SettingsAssetCreator {
public:
    /// A new T with every field at its declared default. (A record's name is its type's TypeName.)
    template <class T>
    static std::unique_ptr<T> CreateInstance() {
        return std::make_unique<T>();
    }

    /// As CreateInstance, and says where the tool will write it.
    template <class T>
    static std::unique_ptr<T> CreateAsset(const std::string& directoryPath) {
        auto created = CreateInstance<T>();
        engine::Log::Info("Creating " + std::string(T::TypeName) + " asset at " + directoryPath + ".");
        return created;
    }
};

}  // namespace Vellum
