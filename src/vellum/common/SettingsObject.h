#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/resources/Resources.h"
#include "vellum/common/SettingsAssetCreator.h"

namespace Vellum {

/// Where settings assets live among the packed resources.
struct SettingsObjectConstants {
    static constexpr std::string_view SettingsDirectory = "Settings";
};

/// Implemented by every settings class: Init() does its work once.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
};

/// Base of every framework manager: one instance per type for the process, read from the packed
/// asset "Settings/<TypeName>.json" (fields the JSON lacks keep their declared defaults) or created
/// with defaults, then Init() once.
///
/// T declares `static constexpr std::string_view TypeName = "...";` (its simple name) and a
/// `from_json(const nlohmann::ordered_json&, T&)` that leaves absent fields alone.
template <class T>
class SettingsObject : public IInitializable {
public:
    /// The one instance; created and initialised on first access. Main thread only. The process
    /// resets drop it, so the next access loads afresh.
    static T& Instance() {
        auto& slot = Slot();
        if (!slot) {
            slot = Load();
            slot->Init();
            // After Init: what Init made registered first, so this instance is dropped before it.
            static const engine::ProcessReset reset(std::string(T::TypeName), [] { ResetForTesting(); });
        }
        return *slot;
    }

    /// Whether a packed asset of T exists at its resource path and reads as a T (it is loaded to
    /// find out, so a damaged asset does not count).
    static bool Exists() { return LoadFromResources() != nullptr; }

    static std::unique_ptr<T> Load() {
        auto loaded = LoadFromResources();
        return loaded ? std::move(loaded) : Create();
    }

    /// The packed asset, or none when it is missing or does not read as a T.
    static std::unique_ptr<T> LoadFromResources() {
        // Asked with the one extension LoadJson reads, so a missing asset is quiet.
        if (!engine::Resources::Resolve(GetResourcesPath(), {".json"})) return nullptr;
        auto json = engine::Resources::LoadJson(GetResourcesPath());
        if (!json) return nullptr;
        // A record is an object of fields; anything else would silently read as all defaults.
        if (!json->is_object()) {
            engine::Log::Warning(std::string("SettingsObject.LoadFromResources: ") + GetResourcesPath() + " is not a " +
                                 std::string(T::TypeName) + ": not a JSON object");
            return nullptr;
        }
        auto value = std::make_unique<T>();
        try {
            from_json(*json, *value);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("SettingsObject.LoadFromResources: ") + GetResourcesPath() + " is not a " +
                                 std::string(T::TypeName) + ": " + e.what());
            return nullptr;
        }
        return value;
    }

    static std::string GetResourcesPath() {
        return std::string(SettingsObjectConstants::SettingsDirectory) + "/" + std::string(T::TypeName);
    }

    /// A new T with every field at its declared default.
    static std::unique_ptr<T> Create() { return SettingsAssetCreator::CreateInstance<T>(); }

    /// Drops the instance so the next Instance() loads afresh: its process reset
    /// (engine::ProcessResets). The running game keeps one instance.
    static void ResetForTesting() { Slot().reset(); }

    /// Whether the instance exists (without creating it).
    static bool IsInstantiated() { return Slot() != nullptr; }

    bool IsInitialized() const override { return isInitialized; }
    void SetIsInitialized(bool value) { isInitialized = value; }

    /// Default Init: marks the instance initialised. Managers override and call the base first.
    void Init() override { isInitialized = true; }

protected:
    bool isInitialized = false;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace Vellum
